/*
 * Builds version-2 picture byte streams in memory. Each encoder checks the size with checkSize,
 * writes the common header through appendHeader, then one pixel-map opcode with its fields, and
 * streams rows through appendRow, which packs a row with packBits once rows reach 8 bytes. The
 * indexed path adds the shared palette as a colour table, and the RGB-to-index path first maps
 * each pixel through nearestSharedPaletteIndex. finish must run last: it pads to an even length,
 * appends the end opcode and patches the size word that appendHeader left as zero at offset 0.
 */
#include "tools/writers/picture_encoder.h"

#include <algorithm>

#include "data/shared_palette.h"
#include "tools/writers/resource_writer.h"

namespace {

constexpr int maxSide = 32767;
constexpr int maxRowBytes = 0x3FFE;  // rowBytes keeps bits 14 and 15 for flags
constexpr uint32_t resolution72 = 0x00480000;

void appendRect(std::vector<uint8_t>& out, int top, int left, int bottom, int right) {
    for (int v : {top, left, bottom, right}) appendBigEndian16(out, static_cast<uint16_t>(v));
}

// Rejects sizes that the 16-bit frame or the 14-bit rowBytes field cannot hold. The callers run it
// before out is cleared, so on failure out keeps its old contents.
bool checkSize(int width, int height, int rowBytes, std::string& error) {
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        error = "picture size " + std::to_string(width) + " x " + std::to_string(height) +
                " is outside 1 to 32767 pixels a side";
        return false;
    }
    if (rowBytes > maxRowBytes) {
        error = "picture rows of " + std::to_string(rowBytes) + " bytes exceed the format's " +
                std::to_string(maxRowBytes);
        return false;
    }
    return true;
}

// Size word, frame, version opcodes, the extended header and a clip region of the frame.
void appendHeader(std::vector<uint8_t>& out, int width, int height) {
    appendBigEndian16(out, 0);  // patched when the picture is complete
    appendRect(out, 0, 0, height, width);
    appendBigEndian16(out, 0x0011);
    appendBigEndian16(out, 0x02FF);
    appendBigEndian16(out, 0x0C00);
    appendBigEndian16(out, 0xFFFE);  // extended version 2 header
    appendBigEndian16(out, 0);
    appendBigEndian32(out, resolution72);
    appendBigEndian32(out, resolution72);
    appendRect(out, 0, 0, height, width);
    appendBigEndian32(out, 0);
    appendBigEndian16(out, 0x0001);  // clip
    // A region of 10 bytes: its own 2-byte size word plus one 8-byte rectangle, so the clip is
    // just the frame.
    appendBigEndian16(out, 10);
    appendRect(out, 0, 0, height, width);
}

void appendPixelMapFields(std::vector<uint8_t>& out, int width, int height, bool direct, bool packed) {
    appendRect(out, 0, 0, height, width);
    appendBigEndian16(out, 0);                              // version
    appendBigEndian16(out, direct ? (packed ? 4 : 1) : 0);  // packType: 4 = planes packed per row
    appendBigEndian32(out, 0);                              // packSize
    appendBigEndian32(out, resolution72);
    appendBigEndian32(out, resolution72);
    appendBigEndian16(out, direct ? 16 : 0);  // pixelType: 16 = direct
    appendBigEndian16(out, direct ? 32 : 8);  // pixelSize
    appendBigEndian16(out, direct ? 3 : 1);   // cmpCount
    appendBigEndian16(out, 8);                // cmpSize
    appendBigEndian32(out, 0);                // planeBytes
    appendBigEndian32(out, 0);                // colour table handle
    appendBigEndian32(out, 0);                // reserved
}

// The shared palette as the map's colour table, for readers that honour it.
void appendColourTable(std::vector<uint8_t>& out) {
    appendBigEndian32(out, 0);  // seed
    appendBigEndian16(out, 0);  // flags
    // The table stores the highest index, one less than the entry count.
    appendBigEndian16(out, sharedPaletteEntries - 1);
    for (int i = 0; i < sharedPaletteEntries; ++i) {
        PaletteColour c = sharedPaletteColour(static_cast<uint8_t>(i));
        appendBigEndian16(out, static_cast<uint16_t>(i));
        // Multiplying by 257 widens 0–255 to the 16-bit range: 255 × 257 = 65535, and 0 stays 0.
        for (uint8_t v : {c.red, c.green, c.blue}) appendBigEndian16(out, static_cast<uint16_t>(v * 257));
    }
}

void appendRow(std::vector<uint8_t>& out, const std::vector<uint8_t>& row, int rowBytes) {
    // Rows under 8 bytes are stored raw with no count byte, matching the rowBytes >= 8 test the
    // callers use to decide packing.
    if (rowBytes < 8) {
        out.insert(out.end(), row.begin(), row.end());
        return;
    }
    std::vector<uint8_t> packed = packBits(row.data(), row.size());
    // The packed length is a 16-bit word when rowBytes exceeds 250, otherwise one byte. For
    // example, a direct row 63 pixels wide has rowBytes 252 and takes a word.
    if (rowBytes > 250)
        appendBigEndian16(out, static_cast<uint16_t>(packed.size()));
    else
        out.push_back(static_cast<uint8_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
}

void finish(std::vector<uint8_t>& out) {
    // Pads to an even length before appending the 0x00FF end opcode.
    if (out.size() & 1) out.push_back(0);
    appendBigEndian16(out, 0x00FF);
    // The size word holds the low 16 bits of the length, as version-2 pictures do.
    out[0] = static_cast<uint8_t>(out.size() >> 8);
    out[1] = static_cast<uint8_t>(out.size());
}

}  // namespace

uint8_t nearestSharedPaletteIndex(uint8_t red, uint8_t green, uint8_t blue) {
    // Scans from firstCubeEntry to the end by squared distance. Only a strictly smaller distance
    // replaces the best, so ties keep the lower index. The largest distance, 3 × 255² = 195075,
    // fits in a long.
    int best = firstCubeEntry;
    long bestDistance = -1;
    for (int i = firstCubeEntry; i < sharedPaletteEntries; ++i) {
        PaletteColour c = sharedPaletteColour(static_cast<uint8_t>(i));
        long dr = c.red - red, dg = c.green - green, db = c.blue - blue;
        long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<uint8_t>(best);
}

std::vector<uint8_t> packBits(const uint8_t* data, size_t length) {
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < length) {
        size_t run = 1;
        while (i + run < length && run < 128 && data[i + run] == data[i]) ++run;
        if (run >= 2) {
            // The flag byte 257 − run maps runs of 2 to 128 onto 255 down to 129.
            out.push_back(static_cast<uint8_t>(257 - run));
            out.push_back(data[i]);
            i += run;
            continue;
        }
        // A literal up to the next pair of equal bytes.
        size_t start = i, count = 0;
        // Stops before a pair of equal bytes so that pair starts a run on the next pass. For
        // example, A B B gives the literal (0, A) and then the run (255, B). The first byte always
        // enters, so count is at least 1.
        while (i < length && count < 128 && !(i + 1 < length && data[i] == data[i + 1])) {
            ++i;
            ++count;
        }
        out.push_back(static_cast<uint8_t>(count - 1));
        out.insert(out.end(), data + start, data + start + count);
    }
    return out;
}

bool encodeIndexedPicture(int width, int height, const uint8_t* indices, std::vector<uint8_t>& out,
                          std::string& error) {
    // Row width is rounded up to even, so width 5 gives 6. The extra byte stays zero because only
    // width bytes are copied into the zero-filled row.
    int rowBytes = (width + 1) & ~1;
    if (!checkSize(width, height, rowBytes, error)) return false;
    out.clear();
    appendHeader(out, width, height);
    appendBigEndian16(out, 0x0098);  // PackBitsRect
    // The high bit of rowBytes marks the record as a pixel map.
    appendBigEndian16(out, static_cast<uint16_t>(0x8000 | rowBytes));
    appendPixelMapFields(out, width, height, false, rowBytes >= 8);
    appendColourTable(out);
    appendRect(out, 0, 0, height, width);  // source
    appendRect(out, 0, 0, height, width);  // destination
    appendBigEndian16(out, 0);             // source copy
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < height; ++y) {
        // indices must hold width × height bytes, read one row at a time.
        const uint8_t* in = indices + static_cast<size_t>(y) * width;
        std::copy(in, in + width, row.begin());
        appendRow(out, row, rowBytes);
    }
    finish(out);
    return true;
}

bool encodeIndexedPictureFromRgb(int width, int height, const uint8_t* rgb, std::vector<uint8_t>& out,
                                 std::string& error) {
    // Out-of-range sizes go straight to encodeIndexedPicture, whose checkSize fails before the
    // null index pointer is read. This gives the same error text and avoids allocating width ×
    // height indices for such sizes.
    if (width < 1 || height < 1 || width > maxSide || height > maxSide)
        return encodeIndexedPicture(width, height, nullptr, out, error);
    std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = nearestSharedPaletteIndex(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return encodeIndexedPicture(width, height, indices.data(), out, error);
}

bool encodeDirectPicture(int width, int height, const uint8_t* rgb, std::vector<uint8_t>& out,
                         std::string& error) {
    int64_t rowBytes = 4 * static_cast<int64_t>(width);
    // rowBytes is computed in 64 bits and capped at maxRowBytes + 1 before narrowing, so the check
    // still fails without overflowing. Width 4095 gives 16380 and passes; width 4096 gives 16384
    // and fails.
    if (!checkSize(width, height, static_cast<int>(std::min<int64_t>(rowBytes, maxRowBytes + 1)), error))
        return false;
    // Packed rows need rowBytes of at least 8, which means a width of 2 or more.
    bool packed = rowBytes >= 8;
    out.clear();
    appendHeader(out, width, height);
    appendBigEndian16(out, 0x009A);  // DirectBitsRect
    appendBigEndian32(out, 0x000000FF);  // base address, unused in pictures
    appendBigEndian16(out, static_cast<uint16_t>(0x8000 | rowBytes));
    appendPixelMapFields(out, width, height, true, packed);
    appendRect(out, 0, 0, height, width);
    appendRect(out, 0, 0, height, width);
    appendBigEndian16(out, 0);
    // A packed row holds three planes, all reds then all greens then all blues, so it is 3 × width
    // bytes long. The unpacked single-pixel row holds 4 bytes.
    std::vector<uint8_t> row(packed ? 3 * static_cast<size_t>(width) : 4);
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = rgb + 3 * static_cast<size_t>(y) * width;
        if (packed) {
            for (int c = 0; c < 3; ++c)
                for (int x = 0; x < width; ++x) row[static_cast<size_t>(c) * width + x] = in[3 * x + c];
        } else {  // one pixel: unpacked x, red, green, blue
            row = {0, in[0], in[1], in[2]};
        }
        // rowBytes (4 × width) still decides raw versus packed and the size of the count, even
        // though the packed data comes from the 3 × width plane bytes.
        appendRow(out, row, static_cast<int>(rowBytes));
    }
    finish(out);
    return true;
}
