/*
 * Prints pad points, reads kind records as runs of big-endian int32s, and reads single bitmap
 * pixels as 0x00RRGGBB for the swatches.
 */
#include "widgets/pad_logic.h"

#include <ostream>

#include "data/big_endian_reader.h"
#include "data/bitmap.h"
#include "data/shared_palette.h"

std::ostream& operator<<(std::ostream& out, PadPoint p) { return out << "(" << p.x << ", " << p.y << ")"; }

void readRecordFields(const std::vector<uint8_t>& bytes, int32_t* fields, size_t count) {
    for (size_t i = 0; i < count; ++i) fields[i] = 0;
    // Four bytes per field: three fields need 12 bytes, and a record of 11 leaves all three at 0.
    if (bytes.size() < 4 * count) return;
    BigEndianReader in(bytes.data(), bytes.size());
    for (size_t i = 0; i < count; ++i) fields[i] = in.s32();
}

uint32_t bitmapPixel(const Bitmap& bitmap, int32_t x, int32_t y) {
    const BitmapSize size = bitmap.size();
    if (bitmap.empty() || x < 0 || y < 0 || x >= size.width || y >= size.height) return 0;
    int32_t step = 0;
    const uint8_t* row = bitmap.topRow(step) + static_cast<ptrdiff_t>(y) * step;
    switch (size.depth) {
    // Pixels are stored blue, green, red; a 32-bit pixel's fourth byte is ignored.
    case 24: return uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
    case 32: return uint32_t(row[4 * x + 2]) << 16 | uint32_t(row[4 * x + 1]) << 8 | row[4 * x];
    case 8: {
        if (bitmap.hasRgbColourTable()) {
            // The table follows the header directly, four bytes per entry in blue, green, red
            // order.
            const uint8_t* quad = reinterpret_cast<const uint8_t*>(bitmap.info()) + sizeof(BitmapInfoHeader) + 4 * row[x];
            return uint32_t(quad[2]) << 16 | uint32_t(quad[1]) << 8 | quad[0];
        }
        // Without that table the index goes through the shared palette.
        PaletteColour c = sharedPaletteColour(row[x]);
        return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
    }
    default: return 0;
    }
}
