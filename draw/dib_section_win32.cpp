/*
 * Backs DibSection. create first calls destroy, then takes and keeps the window's DC and realizes
 * the shared palette in it. It tries a DIB section, and failing that, one header-plus-pixels
 * block. pixels flushes GDI and returns the top row, stepping backwards because rows are stored
 * bottom-up. drawPart blits the section directly, or in the fallback builds a device bitmap from
 * the block on every call.
 */
#include <windows.h>

#include <cstring>

#include "draw/dib_section.h"

#include "base/memory.h"
#include "data/shared_palette.h"
#include "draw/gdi_scope_win32.h"

bool DibSection::create(void* window, int32_t depth, int32_t width, int32_t height, int32_t colourKind) {
    destroy();
    int32_t header = bitmapHeaderBytes(depth, colourKind);
    if (header == 0 || width <= 0 || height <= 0) return false;
    int64_t row = bitmapRowBytes(width, depth);
    // Dividing instead of multiplying keeps row * height from overflowing the image limit before
    // it is checked.
    if (height > maxBitmapImageBytes / row) return false;
    int32_t image = static_cast<int32_t>(row * height);

    HWND owner = static_cast<HWND>(window);
    HDC dc = GetDC(owner);
    // destroy has already run, so a failed GetDC leaves nothing held.
    if (!dc) return false;
    window_ = owner;
    windowDC_ = dc;
    width_ = width;
    height_ = height;
    imageBytes_ = image;
    const SharedPalette& shared = sharedPalette();
    if (shared.paletteMode && shared.palette) {
        SelectPalette(dc, static_cast<HPALETTE>(shared.palette), FALSE);
        RealizePalette(dc);
    }

    // The section's header: uncompressed, bottom-up, RGB colours (greys or the shared palette's
    // colours for the depths that need a table).
    int32_t tableBytes = depth <= 8 ? (4 << depth) : 0;
    // A failed allocation here skips the section attempt and goes straight to the fallback block.
    auto* info = static_cast<uint8_t*>(allocate(sizeof(BITMAPINFOHEADER) + tableBytes));
    if (info) {
        auto* bitmapInfo = reinterpret_cast<BITMAPINFO*>(info);
        bitmapInfo->bmiHeader = bitmapInfoHeader(width, height, depth, image);
        // Depths above 8 get no table. Only 8-bit grey pictures get a grey ramp; every other
        // indexed depth takes the shared palette's colours.
        for (int i = 0; i < (depth <= 8 ? 1 << depth : 0); ++i) {
            PaletteColour c = colourKind == colourKindGrey && depth == 8
                                  ? PaletteColour{uint8_t(i), uint8_t(i), uint8_t(i), 0}
                                  : sharedPaletteColour(static_cast<uint8_t>(i));
            bitmapInfo->bmiColors[i] = {c.blue, c.green, c.red, 0};
        }
        void* bits = nullptr;
        HBITMAP section = CreateDIBSection(dc, bitmapInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
        // A section returned without bits is unusable, so it is deleted below and the fallback is
        // used.
        if (section && bits) {
            section_ = section;
            header_ = info;
            headerBytes_ = static_cast<int32_t>(sizeof(BITMAPINFOHEADER)) + tableBytes;
            pixels_ = static_cast<uint8_t*>(bits);
            fallback_ = 0;
            return true;
        }
        if (section) DeleteObject(section);
        release(info);
    }

    // The fallback's header size comes from bitmapHeaderBytes, not from the section's tableBytes,
    // so headerBytes_ can differ between the two paths.
    auto* block = static_cast<uint8_t*>(allocate(static_cast<size_t>(header) + image));
    if (!block) {
        // Releases the window DC taken above, so a false return holds nothing.
        destroy();
        return false;
    }
    writeBitmapHeader(block, depth, width, height, colourKind);
    header_ = block;
    headerBytes_ = header;
    pixels_ = block + header;
    fallback_ = 1;
    return true;
}

uint8_t* DibSection::pixels(int32_t& rowStep) {
    if (!pixels_) {
        rowStep = 0;
        return nullptr;
    }
    GdiFlush();  // the renderer and the system must never work on the block at once
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(header_);
    int32_t row = static_cast<int32_t>(bitmapRowBytes(width_, header->biBitCount));
    rowStep = -row;
    // For example, with height 100 and rows of 400 bytes, the top row starts 39600 bytes in, and
    // rowStep is -400.
    return pixels_ + static_cast<size_t>(row) * (height_ - 1);
}

void DibSection::drawPart(void* dcHandle, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                          int32_t sy) const {
    HDC dc = static_cast<HDC>(dcHandle);
    if (!pixels_ || !dc) return;
    const SharedPalette& shared = sharedPalette();
    HPALETTE palette = shared.paletteMode ? static_cast<HPALETTE>(shared.palette) : nullptr;
    if (palette) {  // the caller's DC keeps the palette, as after any bitmap draw
        SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    MemoryDC memory(dc);
    if (!memory.get()) return;
    PaletteSelection memoryPalette(memory.get(), palette);
    if (!fallback_) {
        Selection selected(memory.get(), static_cast<HBITMAP>(section_));
        BitBlt(dc, x, y, w, h, memory.get(), sx, sy, SRCCOPY);
        return;
    }
    const auto* info = reinterpret_cast<const BITMAPINFO*>(header_);
    // Rebuilt on every draw, because an ordinary block has no handle that could be selected into a
    // DC.
    GdiObject<HBITMAP> device(CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, pixels_, info, DIB_RGB_COLORS));
    if (!device.get()) return;
    Selection selected(memory.get(), device.get());
    BitBlt(dc, x, y, w, h, memory.get(), sx, sy, SRCCOPY);
}

void DibSection::destroy() {
    if (section_) DeleteObject(static_cast<HBITMAP>(section_));
    if (header_) release(header_);
    if (windowDC_) ReleaseDC(static_cast<HWND>(window_), static_cast<HDC>(windowDC_));
    width_ = height_ = imageBytes_ = headerBytes_ = 0;
    header_ = pixels_ = nullptr;
    section_ = windowDC_ = window_ = nullptr;
    fallback_ = 0;
}

BitmapSize DibSection::size() const {
    // Depth reads 0 while nothing is allocated, because there is no header to read it from.
    if (!pixels_) return {width_, height_, 0};
    return {width_, height_, reinterpret_cast<const BITMAPINFOHEADER*>(header_)->biBitCount};
}
