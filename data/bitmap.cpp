/*
 * Builds and converts device-independent bitmaps, each held as one block from allocate: header,
 * colour description, then bottom-up rows padded to 4 bytes. create sizes the block with
 * bitmapHeaderBytes and bitmapRowBytes, has writeBitmapHeader fill its front and points pixels_
 * just past it. release frees the whole block through info_, since pixels_ points into it. The
 * accessors read depth and row size back from that header. makePaletteCopy and fillFrom24 walk
 * both bitmaps row by row in stored order, dithering to the shared palette or repacking 24-bit
 * pixels into 32-bit words.
 */
#include "data/bitmap.h"

#include <cstring>

#include "data/shared_palette.h"
#include "base/memory.h"

// Rows of the matrix are indexed by stored row (bottom row first), columns by pixel column.
const uint8_t ditherMatrix[16][16] = {
    { 0, 44,  9, 41,  3, 46, 12, 43,  1, 44, 10, 41,  3, 46, 12, 43},  // 0
    {34, 16, 25, 19, 37, 18, 28, 21, 35, 16, 26, 19, 37, 18, 28, 21},  // 1
    {38,  6, 47,  3, 40,  9, 50,  6, 38,  7, 47,  4, 40,  9, 49,  6},  // 2
    {22, 28, 13, 31, 25, 31, 15, 34, 22, 29, 13, 32, 24, 31, 15, 34},  // 3
    { 2, 46, 12, 43,  1, 45, 10, 42,  2, 45, 11, 42,  1, 45, 11, 42},  // 4
    {37, 18, 27, 21, 35, 17, 26, 20, 36, 17, 27, 20, 36, 17, 26, 20},  // 5
    {40,  8, 49,  5, 38,  7, 48,  4, 39,  8, 48,  5, 39,  7, 48,  4},  // 6
    {24, 30, 15, 33, 23, 29, 13, 32, 23, 30, 14, 33, 23, 29, 14, 32},  // 7
    { 2, 46, 12, 43,  0, 44, 10, 41,  3, 47, 12, 44,  0, 44, 10, 41},  // 8
    {37, 18, 27, 21, 35, 16, 25, 19, 37, 19, 28, 22, 35, 16, 25, 19},  // 9
    {40,  9, 49,  5, 38,  7, 47,  4, 40,  9, 50,  6, 38,  6, 47,  3},  // 10
    {24, 30, 15, 34, 22, 29, 13, 32, 25, 31, 15, 34, 22, 28, 13, 31},  // 11
    { 1, 45, 11, 42,  2, 46, 11, 42,  1, 45, 10, 41,  2, 46, 11, 43},  // 12
    {36, 17, 26, 20, 36, 17, 27, 21, 35, 16, 26, 20, 36, 18, 27, 21},  // 13
    {39,  8, 48,  4, 39,  8, 49,  5, 38,  7, 48,  4, 39,  8, 49,  5},  // 14
    {23, 29, 14, 33, 24, 30, 14, 33, 23, 29, 13, 32, 24, 30, 14, 33},  // 15
};

std::ostream& operator<<(std::ostream& out, BitmapSize size) {
    return out << size.width << " x " << size.height << " x " << size.depth;
}

// Rounds the row's bits up to a multiple of 32 so each row ends on a 4-byte boundary: width 5 at
// depth 24 gives 120 + 31 = 151, cleared to 128 bits, which is 16 bytes.
int64_t bitmapRowBytes(int64_t width, int32_t depth) {
    return ((width * depth + 31) & ~int64_t{31}) / 8;
}

uint8_t ditherToSharedPalette(uint8_t red, uint8_t green, uint8_t blue, int32_t row, int32_t column) {
    int threshold = ditherMatrix[row & 15][column & 15];
    // A component drops to the cube level below it and rises one level where its remainder within
    // a step exceeds this cell's threshold, so over a 16 × 16 tile the share of raised pixels
    // follows the remainder.
    auto level = [threshold](int v) { return v / cubeLevelStep + (threshold < v % cubeLevelStep ? 1 : 0); };
    return sharedPalette().colourMap[cubeEntry(level(red), level(green), level(blue))];
}

int32_t bitmapHeaderBytes(int32_t depth, int32_t colourKind) {
    // Unknown kinds, like unsupported depths, give 0, which create takes as refusal.
    if (colourKind < colourKindPicture || colourKind > colourKindGrey) return 0;
    switch (depth) {
        case 4: return 40 + 16 * 2;
        // Grey 8-bit bitmaps carry 256 four-byte RGBQUAD entries, the other kinds 256 two-byte
        // palette indices; hasRgbColourTable tells them apart by this size.
        case 8: return colourKind == colourKindGrey ? 40 + 256 * 4 : 40 + 256 * 2;
        case 24: return 40;
        case 32: return 40 + 3 * 4;
        default: return 0;
    }
}

void writeBitmapHeader(uint8_t* block, int32_t depth, int32_t width, int32_t height,
                       int32_t colourKind) {
    BitmapInfoHeader header{};
    header.size = sizeof header;
    header.width = width;
    header.height = height;
    header.planes = 1;
    header.bitCount = static_cast<uint16_t>(depth);
    header.compression = depth == 32 ? compressionBitFields : compressionRgb;
    header.sizeImage = static_cast<uint32_t>(bitmapRowBytes(width, depth) * height);
    if (depth <= 8) header.clrUsed = 1u << depth;
    std::memcpy(block, &header, sizeof header);

    uint8_t* table = block + sizeof header;
    if (depth == 8 && colourKind == colourKindGrey) {
        for (int i = 0; i < 256; ++i) {  // RGBQUAD: blue, green, red, reserved
            table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = static_cast<uint8_t>(i);
            table[4 * i + 3] = 0;
        }
    } else if (depth <= 8) {
        // Palette indices 0, 1, 2 …: pixels name shared-palette entries directly.
        for (uint16_t i = 0; i < (1u << depth); ++i) std::memcpy(table + 2 * i, &i, 2);
    } else if (depth == 32) {
        // Red in bits 16–23, green 8–15, blue 0–7: the 0x00RRGGBB layout that fillFrom24 writes.
        const uint32_t masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
        std::memcpy(table, masks, sizeof masks);
    }
}

bool Bitmap::create(int32_t depth, int32_t width, int32_t height, int32_t colourKind) {
    release();
    // The size is stored before any check, so a refused bitmap still reports it through size().
    width_ = width;
    height_ = height;
    if (depth == 32 && colourKind == colourKindPicture) depth = 24;
    int32_t header = bitmapHeaderBytes(depth, colourKind);
    if (header == 0 || width <= 0 || height <= 0) return false;
    int64_t row = bitmapRowBytes(width, depth);
    // Divides the limit by the row size instead of multiplying, so the product is never formed
    // when it could overflow: 3000-byte rows allow at most 22369 rows.
    if (height > maxBitmapImageBytes / row) return false;
    int64_t image = row * height;

    auto* block = static_cast<uint8_t*>(allocate(static_cast<size_t>(header + image)));
    if (!block) return false;
    writeBitmapHeader(block, depth, width, height, colourKind);
    info_ = block;
    headerBytes_ = header;
    imageBytes_ = static_cast<int32_t>(image);
    pixels_ = block + header;
    return true;
}

void Bitmap::release() {
    // The pixels live inside this block, so freeing it frees them too; width and height are kept.
    if (info_) ::release(info_);
    info_ = nullptr;
    pixels_ = nullptr;
    imageBytes_ = 0;
    headerBytes_ = 0;
}

void Bitmap::adopt(uint8_t* block, int32_t width, int32_t height, int32_t headerBytes,
                   int32_t imageBytes) {
    release();
    width_ = width;
    height_ = height;
    info_ = block;
    headerBytes_ = headerBytes;
    imageBytes_ = imageBytes;
    pixels_ = block + headerBytes;
}

int32_t Bitmap::rowBytes() const {
    if (empty()) return 0;
    return static_cast<int32_t>(bitmapRowBytes(info()->width, info()->bitCount));
}

uint8_t* Bitmap::topRow(int32_t& rowStep) const {
    if (empty()) {
        rowStep = 0;
        return nullptr;
    }
    int32_t row = rowBytes();
    // The top row is the last one stored: with height 3 and 16-byte rows, the picture's rows start
    // at offsets 32, 16 and 0.
    rowStep = -row;
    return pixels_ + static_cast<size_t>(row) * (height_ - 1);
}

uint8_t* Bitmap::storedRows(int32_t& rowLength) const {
    if (empty()) {
        rowLength = 0;
        return nullptr;
    }
    // The length counts padding pixels too: 3 pixels at depth 4 fill a 4-byte row, a length of 8.
    rowLength = rowBytes() * 8 / info()->bitCount;
    return pixels_;
}

BitmapSize Bitmap::size() const {
    return {width_, height_, empty() ? 0 : int32_t{info()->bitCount}};
}

bool Bitmap::hasRgbColourTable() const {
    return !empty() && info()->bitCount == 8 && headerBytes_ == 40 + 256 * 4;
}

bool Bitmap::makePaletteCopy(Bitmap& target) const {
    int32_t depth = size().depth;
    if (!(depth == 24 || depth == 32 || hasRgbColourTable())) {
        target.release();
        return false;
    }
    if (!target.create(8, width_, height_, colourKindPalette)) return false;
    const uint8_t* table = info_ + sizeof(BitmapInfoHeader);
    int32_t sourceRow = rowBytes();
    int32_t targetRow = target.rowBytes();
    for (int32_t i = 0; i < height_; ++i) {
        const uint8_t* in = pixels_ + static_cast<size_t>(sourceRow) * i;
        uint8_t* out = target.pixels_ + static_cast<size_t>(targetRow) * i;
        for (int32_t j = 0; j < width_; ++j) {
            // Both 24- and 32-bit pixels and RGBQUAD entries start blue, green, red.
            const uint8_t* bgr = depth == 8 ? table + 4 * in[j] : in + j * (depth / 8);
            out[j] = ditherToSharedPalette(bgr[2], bgr[1], bgr[0], i, j);
        }
    }
    return true;
}

bool Bitmap::fillFrom24(const Bitmap& source) {
    if (size().depth != 32 || source.size().depth != 24 || source.width_ != width_ ||
        source.height_ != height_)
        return false;
    int32_t sourceRow = source.rowBytes();
    int32_t targetRow = rowBytes();
    for (int32_t i = 0; i < height_; ++i) {
        const uint8_t* in = source.pixels_ + static_cast<size_t>(sourceRow) * i;
        uint8_t* out = pixels_ + static_cast<size_t>(targetRow) * i;
        for (int32_t j = 0; j < width_; ++j) {
            // Source bytes run blue, green, red, so 0x10, 0x20, 0x30 become 0x302010; memcpy
            // stores it in the machine's byte order.
            uint32_t value = in[3 * j + 2] * 65536u + in[3 * j + 1] * 256u + in[3 * j];
            std::memcpy(out + 4 * j, &value, 4);
        }
    }
    return true;
}
