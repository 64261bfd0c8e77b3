// The player for the data file's pictures (QuickDraw pictures, version 2): walks the opcodes,
// skips everything that is not pixel data and unpacks 8-bit indexed and 32-bit direct pixel maps
// into a Bitmap. 8-bit pixels are kept as shared-palette indices; 32-bit pictures become 24-bit
// bitmaps. The picture's bytes are untrusted: every read is bounded, and a picture that lies
// stops playing with a reason instead of reading or writing outside its buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

class Bitmap;

// The picture frame: x = left, y = top, width = right − left, height = bottom − top.
struct PictureFrame {
    int32_t x, y, width, height;
};
std::ostream& operator<<(std::ostream& out, const PictureFrame& frame);

// What a picture opcode from 0x0000 to 0x00A1 carries: a fixed number of bytes to skip, a 16-bit
// length word that does not count itself (pictOpcodeLengthWord), or data that a handler reads.
constexpr int pictOpcodeCount = 0x00A2;
constexpr int32_t pictOpcodeLengthWord = -1;
enum class PictHandler : uint8_t {
    none,
    region,         // 16-bit size that counts itself, then the rest
    pixelPattern,   // pattern type 1 carries a whole pixel map
    longText,       // 4 bytes, then a counted string
    shortText,      // 1 byte, then a counted string
    hvText,         // 2 bytes, then a counted string
    bits,           // BitsRect / PackBitsRect: rowBytes, then a pixel map or one-bit bitmap
    bitsMasked,     // BitsRgn / PackBitsRgn: the same with a mask region
    directBits,     // DirectBitsRect: base address, rowBytes, pixel map
    directBitsMasked,
    longComment,    // kind, then a 16-bit length
};
struct PictOpcode {
    int32_t length;
    PictHandler handler;
};
// One row per opcode 0x0000–0x00A1.
const PictOpcode& pictOpcode(uint16_t opcode);

// Plays a picture's bytes into target, creating it (picture kind, the frame's size, the first
// pixel map's depth) when the first pixel map arrives; a picture without pixel data leaves it
// empty. True when the picture played to its end opcode; false with a reason in error (if given)
// when it lies about its contents, in which case target holds what was decoded before that.
bool playPicture(const uint8_t* bytes, size_t length, Bitmap& target, std::string* error = nullptr,
                 PictureFrame* frame = nullptr);
