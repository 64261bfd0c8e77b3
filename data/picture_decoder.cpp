// Sections: the opcode table · reading helpers · pixel maps and rows · the opcode loop.
#include "data/picture_decoder.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/big_endian_reader.h"
#include "data/bitmap.h"

std::ostream& operator<<(std::ostream& out, const PictureFrame& frame) {
    return out << "{x " << frame.x << ", y " << frame.y << ", " << frame.width << " x " << frame.height
               << "}";
}

// ---- The opcode table -------------------------------------------------------------------------

namespace {

constexpr int32_t lengthWord = pictOpcodeLengthWord;
using H = PictHandler;

struct OpcodeRange {
    uint16_t first, last;
    PictOpcode opcode;
};

// Opcodes 0x0000–0x00A1 with the data each carries. Ranges are consecutive and cover every opcode.
constexpr OpcodeRange opcodeRanges[] = {
    {0x0000, 0x0000, {0, H::none}},              // NOP
    {0x0001, 0x0001, {0, H::region}},            // Clip: region
    {0x0002, 0x0002, {8, H::none}},              // BkPat
    {0x0003, 0x0003, {2, H::none}},              // TxFont
    {0x0004, 0x0004, {1, H::none}},              // TxFace
    {0x0005, 0x0005, {2, H::none}},              // TxMode
    {0x0006, 0x0006, {4, H::none}},              // SpExtra
    {0x0007, 0x0007, {4, H::none}},              // PnSize
    {0x0008, 0x0008, {2, H::none}},              // PnMode
    {0x0009, 0x000A, {8, H::none}},              // PnPat, FillPat
    {0x000B, 0x000C, {4, H::none}},              // OvSize, Origin
    {0x000D, 0x000D, {2, H::none}},              // TxSize
    {0x000E, 0x000F, {4, H::none}},              // FgColor, BkColor
    {0x0010, 0x0010, {8, H::none}},              // TxRatio
    {0x0011, 0x0011, {1, H::none}},              // VersionOp
    {0x0012, 0x0014, {0, H::pixelPattern}},      // BkPixPat, PnPixPat, FillPixPat
    {0x0015, 0x0016, {2, H::none}},              // PnLocHFrac, ChExtra
    {0x0017, 0x0019, {0, H::none}},              // reserved, no data
    {0x001A, 0x001B, {6, H::none}},              // RGBFgCol, RGBBkCol
    {0x001C, 0x001C, {0, H::none}},              // HiliteMode
    {0x001D, 0x001D, {6, H::none}},              // HiliteColor
    {0x001E, 0x001E, {0, H::none}},              // DefHilite
    {0x001F, 0x001F, {6, H::none}},              // OpColor
    {0x0020, 0x0020, {8, H::none}},              // Line
    {0x0021, 0x0021, {4, H::none}},              // LineFrom
    {0x0022, 0x0022, {6, H::none}},              // ShortLine
    {0x0023, 0x0023, {2, H::none}},              // ShortLineFrom
    {0x0024, 0x0027, {lengthWord, H::none}},     // reserved
    {0x0028, 0x0028, {0, H::longText}},          // LongText: point, text
    {0x0029, 0x002A, {0, H::shortText}},         // DHText, DVText
    {0x002B, 0x002B, {0, H::hvText}},            // DHDVText
    {0x002C, 0x002F, {lengthWord, H::none}},     // fontName, lineJustify, glyphState, reserved
    {0x0030, 0x0037, {8, H::none}},              // rectangles
    {0x0038, 0x003F, {0, H::none}},              // the same rectangle again
    {0x0040, 0x0047, {8, H::none}},              // rounded rectangles
    {0x0048, 0x004F, {0, H::none}},              // the same rounded rectangle
    {0x0050, 0x0057, {8, H::none}},              // ovals
    {0x0058, 0x005F, {0, H::none}},              // the same oval
    {0x0060, 0x0067, {12, H::none}},             // arcs: rectangle and two angles
    {0x0068, 0x006F, {4, H::none}},              // arcs of the same rectangle: angles
    {0x0070, 0x0074, {0, H::region}},            // polygons: size counts itself
    {0x0075, 0x0077, {lengthWord, H::none}},     // reserved
    {0x0078, 0x007F, {0, H::none}},              // the same polygon
    {0x0080, 0x0084, {0, H::region}},            // regions
    {0x0085, 0x0087, {lengthWord, H::none}},     // reserved
    {0x0088, 0x008F, {0, H::none}},              // the same region
    {0x0090, 0x0090, {0, H::bits}},              // BitsRect: unpacked rows
    {0x0091, 0x0091, {0, H::bitsMasked}},        // BitsRgn
    {0x0092, 0x0097, {lengthWord, H::none}},     // reserved
    {0x0098, 0x0098, {0, H::bits}},              // PackBitsRect: pixel map, packed rows
    {0x0099, 0x0099, {0, H::bitsMasked}},        // PackBitsRgn
    {0x009A, 0x009A, {0, H::directBits}},        // DirectBitsRect: 32-bit pixel map
    {0x009B, 0x009B, {0, H::directBitsMasked}},  // DirectBitsRgn
    {0x009C, 0x009F, {lengthWord, H::none}},     // reserved
    {0x00A0, 0x00A0, {2, H::none}},              // ShortComment: kind
    {0x00A1, 0x00A1, {0, H::longComment}},       // LongComment: kind, length, data
};

constexpr std::array<PictOpcode, pictOpcodeCount> buildOpcodeTable() {
    std::array<PictOpcode, pictOpcodeCount> table{};
    int next = 0;
    for (const OpcodeRange& range : opcodeRanges) {
        if (range.first != next) throw "opcode ranges must be consecutive";
        for (int op = range.first; op <= range.last; ++op) table[op] = range.opcode;
        next = range.last + 1;
    }
    if (next != pictOpcodeCount) throw "opcode ranges must end at 0x00A1";
    return table;
}
constexpr std::array<PictOpcode, pictOpcodeCount> opcodeTable = buildOpcodeTable();

}  // namespace

const PictOpcode& pictOpcode(uint16_t opcode) { return opcodeTable[opcode < pictOpcodeCount ? opcode : 0]; }

// ---- Reading helpers --------------------------------------------------------------------------

namespace {

constexpr uint16_t endOpcode = 0x00FF;
constexpr uint16_t headerOpcode = 0x0C00;
constexpr uint16_t pixelMapFlag = 0x8000;  // rowBytes bit 15: a pixel map, not a one-bit bitmap
constexpr int16_t directPixelType = 16;

struct Rect {
    int32_t x, y, width, height;
};

struct Player {
    Player(const uint8_t* bytes, size_t length, Bitmap& bitmap) : in(bytes, length), target(bitmap) {}

    BigEndianReader in;
    Bitmap& target;
    PictureFrame frame{};
    bool targetCreated = false;
    bool playing = false;  // past the header: failures name the opcode
    uint16_t opcode = 0;
    size_t opcodeOffset = 0;
    std::string error;  // the first failure; playing stops there

    bool failed() const { return !error.empty() || in.overrun(); }
    void fail(const char* format, long long a = 0, long long b = 0, long long c = 0) {
        if (!error.empty()) return;
        char text[200];
        std::snprintf(text, sizeof text, format, a, b, c);
        error = text;
        if (!playing) return;
        char where[64];
        std::snprintf(where, sizeof where, " (opcode 0x%04X at offset %zu)", opcode, opcodeOffset);
        error += where;
    }
};

Rect readRect(BigEndianReader& in) {
    int32_t top = in.s16(), left = in.s16(), bottom = in.s16(), right = in.s16();
    return {left, top, right - left, bottom - top};
}

void skipCountedString(Player& p) { p.in.skip(p.in.u8()); }

// A region or polygon: a 16-bit size that counts itself.
void skipRegion(Player& p) {
    size_t at = p.in.position();
    uint16_t size = p.in.u16();
    if (p.in.overrun()) return;
    if (size < 2) return p.fail("region at offset %lld has size %lld, less than its size word", at, size);
    p.in.skip(size - 2u);
}

// ---- Pixel maps and rows ----------------------------------------------------------------------

// Expands one PackBits row into out. False when the row runs past its packed bytes or unpacks
// into more than capacity bytes.
bool expandPackBits(const uint8_t* in, size_t count, uint8_t* out, size_t capacity, size_t& produced) {
    produced = 0;
    size_t i = 0;
    while (i < count) {
        uint8_t flag = in[i++];
        if (flag >= 128) {
            size_t run = 257u - flag;
            if (i >= count || run > capacity - produced) return false;
            std::memset(out + produced, in[i++], run);
            produced += run;
        } else {
            size_t literal = flag + 1u;
            if (literal > count - i || literal > capacity - produced) return false;
            std::memcpy(out + produced, in + i, literal);
            i += literal;
            produced += literal;
        }
    }
    return true;
}

struct PixelMap {
    Rect bounds;
    int32_t rowBytes;   // bit 15 cleared
    int32_t pixelSize;  // 0 for a one-bit bitmap, which is skipped, not drawn
};

// Writes one decoded row into bitmap row y, starting at column x. Packed rows of direct pixels
// hold their components in planes (all red, then green, then blue); unpacked ones hold whole
// pixels (x, red, green, blue for 32 bits). The bitmap's rows are blue, green, red.
void placeRow(const uint8_t* row, size_t have, bool packed, const PixelMap& map, uint8_t* dest,
              int32_t x, int32_t bitmapWidth) {
    int32_t w = map.bounds.width;
    if (map.pixelSize == 8) {
        for (int32_t p = 0; p < w && static_cast<size_t>(p) < have; ++p)
            if (x + p >= 0 && x + p < bitmapWidth) dest[x + p] = row[p];
        return;
    }
    for (int32_t p = 0; p < w; ++p) {
        if (x + p < 0 || x + p >= bitmapWidth) continue;
        uint8_t* pixel = dest + 3 * static_cast<size_t>(x + p);
        for (int c = 0; c < 3; ++c) {
            size_t index = packed ? static_cast<size_t>(c) * w + p
                                  : static_cast<size_t>(p) * (map.pixelSize / 8) + (map.pixelSize == 32) + c;
            if (index < have) pixel[2 - c] = row[index];
        }
    }
}

// Reads the h rows of a pixel map and draws them when draw is set. Rows are packed with PackBits
// behind a byte count exactly when rowBytes is 8 or more.
void unpackRows(Player& p, const PixelMap& map, bool draw) {
    const int32_t r = map.rowBytes;
    const bool packed = r >= 8;
    int32_t step = 0;
    uint8_t* top = draw ? p.target.topRow(step) : nullptr;
    BitmapSize size = p.target.size();
    std::vector<uint8_t> row(packed ? r : 0);
    for (int32_t k = 0; k < map.bounds.height; ++k) {
        const uint8_t* data;
        size_t have;
        if (!packed) {
            data = p.in.bytes(r);
            have = r;
        } else {
            size_t at = p.in.position();
            size_t count = r > 250 ? p.in.u16() : p.in.u8();
            const uint8_t* source = p.in.bytes(count);
            if (!source) return;
            if (!expandPackBits(source, count, row.data(), row.size(), have))
                return p.fail("packed row %lld at offset %lld does not unpack into its %lld rowBytes", k,
                              at, r);
            data = row.data();
        }
        if (!data) return;
        int32_t y = map.bounds.y - p.frame.y + k;
        if (!top || y < 0 || y >= size.height) continue;
        placeRow(data, have, packed, map, top + static_cast<ptrdiff_t>(y) * step, map.bounds.x - p.frame.x,
                 size.width);
    }
}

// Everything of a pixel map after its rowBytes; pattern maps have no rectangles or mode.
void readPixelMap(Player& p, uint16_t rowBytes, bool masked, bool pattern) {
    size_t at = p.in.position();
    PixelMap map{readRect(p.in), rowBytes & 0x7FFF, 0};
    if (rowBytes & pixelMapFlag) {
        p.in.skip(2 + 2 + 4 + 4 + 4);  // version, packType, packSize, hRes, vRes
        int16_t pixelType = p.in.s16();
        map.pixelSize = p.in.s16();
        p.in.skip(2 + 2 + 4 + 4 + 4);  // cmpCount, cmpSize, planeBytes, table, reserved
        if (pixelType != directPixelType) {
            // Read and dropped: 8-bit pixels are shared-palette indices, not entries of this table.
            p.in.skip(4 + 2);  // seed, flags
            uint32_t entries = p.in.u16() + 1u;
            p.in.skip(entries * 8u);
        }
    }
    if (!pattern) {
        p.in.skip(8 + 8 + 2);  // source and destination rectangles, transfer mode
        if (masked) skipRegion(p);
    }
    if (p.failed()) return;

    bool draw = false;
    if (map.pixelSize != 0 && !pattern) {
        if (map.pixelSize != 8 && map.pixelSize != 24 && map.pixelSize != 32)
            return p.fail("pixel map at offset %lld has pixel size %lld, which is not supported", at,
                          map.pixelSize);
        int32_t depth = map.pixelSize == 8 ? 8 : 24;
        if (!p.targetCreated) {
            p.targetCreated = true;
            if (!p.target.create(depth, p.frame.width, p.frame.height, colourKindPicture))
                return p.fail("picture frame %lld x %lld cannot hold a bitmap of %lld bits", p.frame.width,
                              p.frame.height, depth);
        } else if (p.target.size().depth != depth) {
            return p.fail("pixel map at offset %lld has %lld bits in a picture of %lld bits", at,
                          map.pixelSize, p.target.size().depth);
        }
        draw = true;
    }
    // One-bit bitmaps and pattern pixels are read past but not drawn.
    unpackRows(p, map, draw);
}

void playPixelPattern(Player& p) {
    uint16_t type = p.in.u16();
    if (type == 1) {
        p.in.skip(8);  // the one-bit pattern for old devices
        readPixelMap(p, p.in.u16(), false, true);
    } else if (type == 2) {
        p.in.skip(8 + 6);  // one-bit pattern, RGB colour
    }
}

void playOpcodeHandler(Player& p, PictHandler handler) {
    switch (handler) {
        case H::none: break;
        case H::region: skipRegion(p); break;
        case H::pixelPattern: playPixelPattern(p); break;
        case H::longText: p.in.skip(4); skipCountedString(p); break;
        case H::shortText: p.in.skip(1); skipCountedString(p); break;
        case H::hvText: p.in.skip(2); skipCountedString(p); break;
        case H::bits: readPixelMap(p, p.in.u16(), false, false); break;
        case H::bitsMasked: readPixelMap(p, p.in.u16(), true, false); break;
        case H::directBits: p.in.skip(4); readPixelMap(p, p.in.u16(), false, false); break;
        case H::directBitsMasked: p.in.skip(4); readPixelMap(p, p.in.u16(), true, false); break;
        case H::longComment: p.in.skip(2); p.in.skip(p.in.u16()); break;
    }
}

// ---- The opcode loop --------------------------------------------------------------------------

// Skipping rules for everything outside the table sit here, in one place.
void playOpcode(Player& p, uint16_t opcode) {
    if (opcode < pictOpcodeCount) {
        const PictOpcode& entry = opcodeTable[opcode];
        if (entry.handler != H::none) return playOpcodeHandler(p, entry.handler);
        p.in.skip(entry.length == lengthWord ? p.in.u16() : static_cast<size_t>(entry.length));
    } else if (opcode <= 0x00AF) {
        p.in.skip(p.in.u16());  // reserved, 16-bit length
    } else if (opcode <= 0x00CF) {
        // reserved, no data
    } else if (opcode <= 0x00FE) {
        p.in.skip(p.in.u32());  // reserved, 32-bit length
    } else if (opcode == headerOpcode) {
        p.in.skip(24);
    } else if (opcode <= 0x7FFF) {
        p.in.skip(2u * (opcode >> 8));  // reserved, length in the high byte
    } else if (opcode <= 0x80FF) {
        // reserved, no data
    } else {
        p.in.skip(p.in.u32());  // reserved, 32-bit length
    }
}

}  // namespace

bool playPicture(const uint8_t* bytes, size_t length, Bitmap& target, std::string* error,
                 PictureFrame* frame) {
    Player p(bytes, length, target);
    p.in.skip(2);  // picture size: unreliable for large pictures, never needed
    Rect bounds = readRect(p.in);
    p.frame = {bounds.x, bounds.y, bounds.width, bounds.height};
    // Version opcode, version and header opcode: a mismatch is played like a match.
    p.in.skip(2 + 2 + 2 + 24);
    if (p.in.overrun()) p.fail("picture of %lld bytes is shorter than its header", static_cast<long long>(length));

    p.playing = true;
    while (!p.failed()) {
        if (p.in.position() & 1) p.in.skip(1);  // opcodes are word aligned
        p.opcodeOffset = p.in.position();
        p.opcode = p.in.u16();
        if (p.in.overrun()) {
            p.fail("picture ends without its end opcode");
            break;
        }
        if (p.opcode == endOpcode) break;
        playOpcode(p, p.opcode);
        if (p.in.overrun())
            p.fail("the picture's %lld bytes end before its opcode does", static_cast<long long>(length));
    }
    if (frame) *frame = p.frame;
    if (error) *error = p.error;
    return p.error.empty();
}
