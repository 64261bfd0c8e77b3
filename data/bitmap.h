// Device-independent bitmaps: header, colour description and pixels in one zero-filled block,
// laid out exactly as the Windows DIB functions expect, so pictures decoded here can be drawn
// without conversion. Rows are stored bottom-up and padded to 4 bytes.
//
//   memory layout and creation ....... bitmap.cpp
//   dithering to the shared palette .. bitmap.cpp
//   drawing and screen capture ....... draw/bitmap_drawing_win32.h (module only)
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

// BITMAPINFOHEADER, field for field.
struct BitmapInfoHeader {
    uint32_t size;
    int32_t width;
    int32_t height;  // positive: rows stored bottom-up
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t sizeImage;
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t clrUsed;
    uint32_t clrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "the DIB header is 40 bytes");

constexpr uint32_t compressionRgb = 0;        // BI_RGB
constexpr uint32_t compressionBitFields = 3;  // BI_BITFIELDS

// How the colours of a new bitmap are described (the colourKind of create).
enum : int32_t {
    colourKindPicture = 0,  // pixels are shared-palette indices; 32 bits are stored as 24
    colourKindPalette = 1,  // pixels are shared-palette indices; 32 bits keep their masks
    colourKindGrey = 2,     // 8 bits: an RGB table of 256 greys
};

// Pictures larger than this are refused rather than allocated: far beyond any dialog art, and
// small enough that a lying size cannot exhaust a 32-bit process.
constexpr int64_t maxBitmapImageBytes = 64 * 1024 * 1024;

// Bytes of one stored row: ((width × depth + 31) with the low 5 bits cleared) / 8.
int64_t bitmapRowBytes(int64_t width, int32_t depth);

struct BitmapSize {
    int32_t width, height, depth;
};
inline bool operator==(BitmapSize a, BitmapSize b) {
    return a.width == b.width && a.height == b.height && a.depth == b.depth;
}
std::ostream& operator<<(std::ostream& out, BitmapSize size);

// The 16 × 16 ordered-dither thresholds (0–50) between two cube levels.
extern const uint8_t ditherMatrix[16][16];

// The shared-palette index (after the palette's colourMap) that colour (red, green, blue) dithers
// to at stored row `row`, column `column`.
uint8_t ditherToSharedPalette(uint8_t red, uint8_t green, uint8_t blue, int32_t row, int32_t column);

class Bitmap {
public:
    Bitmap() = default;
    ~Bitmap() { release(); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Allocates header, colour description and zero pixels for depth 4, 8, 24 or 32. A 32-bit
    // request of picture kind makes a 24-bit bitmap. Any earlier contents are released. On an
    // unsupported depth, a non-positive or oversized size, or allocation failure the bitmap stays
    // empty (and keeps the requested width and height); false then.
    bool create(int32_t depth, int32_t width, int32_t height, int32_t colourKind);
    void release();

    bool empty() const { return pixels_ == nullptr; }
    // The first pixel of the top row; row y of the picture starts at result + y × rowStep,
    // rowStep being minus the row size. Null (and rowStep 0) when empty.
    uint8_t* topRow(int32_t& rowStep) const;
    // The first stored row (the bottom one) and its length in pixels; null when empty.
    uint8_t* storedRows(int32_t& rowLength) const;
    // Depth 0 and the requested size when empty.
    BitmapSize size() const;

    int32_t rowBytes() const;
    int32_t imageBytes() const { return imageBytes_; }
    int32_t headerBytes() const { return headerBytes_; }
    // The block as the DIB functions take it (header, colour description); null when empty.
    const BitmapInfoHeader* info() const { return reinterpret_cast<const BitmapInfoHeader*>(info_); }
    // An 8-bit bitmap whose colour table holds RGB entries (grey kind), not palette indices.
    bool hasRgbColourTable() const;

    // Makes target an 8-bit palette-kind bitmap of the same size holding this bitmap's pixels
    // dithered to the shared palette. Works for 24- and 32-bit bitmaps and 8-bit ones with an
    // RGB colour table; false (target empty) for anything else or on allocation failure.
    bool makePaletteCopy(Bitmap& target) const;
    // This 32-bit bitmap takes the colours of a 24-bit source of the same size as 0x00RRGGBB.
    // False, and nothing changed, when the depths or sizes do not fit.
    bool fillFrom24(const Bitmap& source);

    // Takes ownership of a block from allocate laid out as create lays one out: header and
    // colour description (headerBytes), then imageBytes of pixels. Earlier contents are released.
    void adopt(uint8_t* block, int32_t width, int32_t height, int32_t headerBytes, int32_t imageBytes);

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t imageBytes_ = 0;
    int32_t headerBytes_ = 0;
    uint8_t* pixels_ = nullptr;  // the first stored row, inside info_
    uint8_t* info_ = nullptr;    // owned: header, colour description, pixels
};

// Lays out a bitmap block in the given memory: the header and colour description that create
// writes. Shared with DibSection, whose fallback block has the same form. Returns the header
// bytes (header plus colour description), or 0 for an unsupported depth or kind.
int32_t bitmapHeaderBytes(int32_t depth, int32_t colourKind);
void writeBitmapHeader(uint8_t* block, int32_t depth, int32_t width, int32_t height,
                       int32_t colourKind);
