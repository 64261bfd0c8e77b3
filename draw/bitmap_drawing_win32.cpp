// Drawing bitmaps on a device and reading the screen back into them.
#include <windows.h>

#include <cstring>

#include "draw/bitmap_drawing_win32.h"

#include "base/memory.h"
#include "data/shared_palette.h"
#include "draw/gdi_scope_win32.h"

namespace {

// A header with room for the largest colour table, handed to the system in place of the
// bitmap's own when the table has to be rewritten for the device.
struct DeviceInfo {
    BITMAPINFOHEADER header;
    uint8_t table[256 * 4];
};

HPALETTE sharedPaletteHandle() { return static_cast<HPALETTE>(sharedPalette().palette); }

// In palette mode the caller's DC keeps the shared palette afterwards, so what it draws next
// with palette indices means the same colours.
void realizeSharedPalette(HDC dc) {
    HPALETTE palette = sharedPaletteHandle();
    if (!sharedPalette().paletteMode || !palette) return;
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
}

// The header and colour usage to make a device bitmap from. Pixels of index-table bitmaps
// name shared-palette entries: in palette mode they are handed over as indices through the
// palette's colourMap; otherwise as the RGB colours of those entries, since a true-colour
// device has no palette that could resolve them.
const BITMAPINFO* deviceInfo(const Bitmap& bitmap, DeviceInfo& scratch, UINT& usage) {
    usage = DIB_RGB_COLORS;
    const auto* own = reinterpret_cast<const BITMAPINFO*>(bitmap.info());
    int depth = bitmap.size().depth;
    if (depth > 8 || bitmap.hasRgbColourTable()) return own;

    std::memcpy(&scratch.header, own, sizeof scratch.header);
    const SharedPalette& shared = sharedPalette();
    const auto* indices = reinterpret_cast<const uint8_t*>(own) + sizeof(BITMAPINFOHEADER);
    for (int i = 0; i < (1 << depth); ++i) {
        uint16_t index;
        std::memcpy(&index, indices + 2 * i, 2);
        uint8_t entry = static_cast<uint8_t>(index);
        if (shared.paletteMode) {
            uint16_t shown = shared.colourMap[entry];
            std::memcpy(scratch.table + 2 * i, &shown, 2);
        } else {
            PaletteColour c = shared.description && entry < sharedPaletteEntries ? shared.description[entry]
                                                                                 : sharedPaletteColour(entry);
            uint8_t quad[4] = {c.blue, c.green, c.red, 0};
            std::memcpy(scratch.table + 4 * i, quad, 4);
        }
    }
    if (shared.paletteMode) usage = DIB_PAL_COLORS;
    return reinterpret_cast<const BITMAPINFO*>(&scratch);
}

enum class Corners { keep, blacken };

void copyToDevice(const Bitmap& bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                  int32_t sy, Corners corners) {
    if (bitmap.empty() || !dc) return;
    const SharedPalette& shared = sharedPalette();
    realizeSharedPalette(dc);

    DeviceInfo scratch;
    UINT usage;
    const BITMAPINFO* info = deviceInfo(bitmap, scratch, usage);
    int32_t length = 0;
    GdiObject<HBITMAP> device(
        CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, bitmap.storedRows(length), info, usage));
    MemoryDC memory(dc);
    if (!device.get() || !memory.get()) return;
    PaletteSelection memoryPalette(memory.get(), shared.paletteMode ? sharedPaletteHandle() : nullptr);
    Selection selected(memory.get(), device.get());
    if (corners == Corners::blacken) {
        // The white surround of a shaped picture, reached from either bottom corner, shows black.
        Selection brush(memory.get(), GetStockObject(BLACK_BRUSH));
        ExtFloodFill(memory.get(), 0, h - 1, RGB(255, 255, 255), FLOODFILLSURFACE);
        ExtFloodFill(memory.get(), w - 1, h - 1, RGB(255, 255, 255), FLOODFILLSURFACE);
    }
    BitBlt(dc, x, y, w, h, memory.get(), sx, sy, SRCCOPY);
}

}  // namespace

void drawBitmap(const Bitmap& bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h) {
    copyToDevice(bitmap, dc, x, y, w, h, 0, 0, Corners::keep);
}

void drawBitmapPart(const Bitmap& bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h,
                    int32_t sx, int32_t sy) {
    copyToDevice(bitmap, dc, x, y, w, h, sx, sy, Corners::keep);
}

void drawBitmapTransparentCorners(const Bitmap& bitmap, HDC dc, int32_t x, int32_t y, int32_t w,
                                  int32_t h) {
    copyToDevice(bitmap, dc, x, y, w, h, 0, 0, Corners::blacken);
}

void drawBitmapDithered(const Bitmap& bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h) {
    // A palette device would show grey-table colours only approximately: dither them instead.
    if (!sharedPalette().paletteMode || !bitmap.hasRgbColourTable()) return drawBitmap(bitmap, dc, x, y, w, h);
    Bitmap copy;
    if (bitmap.makePaletteCopy(copy)) drawBitmap(copy, dc, x, y, w, h);
}

bool captureBitmap(Bitmap& bitmap, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h) {
    bitmap.release();
    if (!dc || w <= 0 || h <= 0) return false;
    const SharedPalette& shared = sharedPalette();
    HPALETTE palette = shared.paletteMode ? sharedPaletteHandle() : nullptr;
    realizeSharedPalette(dc);

    GdiObject<HBITMAP> device(CreateCompatibleBitmap(dc, w, h));
    if (!device.get()) return false;
    {
        MemoryDC memory(dc);
        if (!memory.get()) return false;
        PaletteSelection memoryPalette(memory.get(), palette);
        Selection selected(memory.get(), device.get());
        BitBlt(memory.get(), 0, 0, w, h, dc, x, y, SRCCOPY);
    }  // the bitmap must leave its DC before its bits can be read

    BITMAP shape = {};
    GetObject(device.get(), sizeof shape, &shape);
    int32_t depth = shape.bmBitsPixel * shape.bmPlanes;
    if (depth == 16 || depth == 15) depth = 24;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return false;

    int32_t tableBytes = depth <= 8 ? (1 << depth) * 4 : 0;  // room for the system's answer
    int64_t row = bitmapRowBytes(w, depth);
    if (h > maxBitmapImageBytes / row) return false;
    int32_t header = static_cast<int32_t>(sizeof(BITMAPINFOHEADER)) + tableBytes;
    int32_t image = static_cast<int32_t>(row * h);
    auto* block = static_cast<uint8_t*>(allocate(static_cast<size_t>(header) + image));
    if (!block) return false;
    auto* info = reinterpret_cast<BITMAPINFO*>(block);
    info->bmiHeader = bitmapInfoHeader(w, h, depth, image);
    if (depth <= 8) info->bmiHeader.biClrUsed = 1u << depth;

    UINT usage = depth <= 8 ? DIB_PAL_COLORS : DIB_RGB_COLORS;
    int rows = GetDIBits(dc, device.get(), 0, h, block + header, info, usage);
    if (rows < h) {
        ::release(block);
        return false;
    }
    if (depth <= 8) {
        // The pixels are palette indices: the table becomes indices 0, 1, 2 …, laid out as
        // create lays out a picture's, with the pixels moved up behind it.
        uint8_t* table = block + sizeof(BITMAPINFOHEADER);
        int32_t indexBytes = 2 << depth;
        for (uint16_t i = 0; i < (1u << depth); ++i) std::memcpy(table + 2 * i, &i, 2);
        std::memmove(table + indexBytes, block + header, image);
        header = static_cast<int32_t>(sizeof(BITMAPINFOHEADER)) + indexBytes;
    }
    bitmap.adopt(block, w, h, header, image);
    return true;
}
