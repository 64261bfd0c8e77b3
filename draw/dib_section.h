// A bitmap the system can draw from directly: the live sky preview renders into its pixels and
// blits it without the copy every Bitmap draw makes. When the system refuses a DIB section it
// falls back, silently, to an ordinary block laid out as Bitmap::create would lay it out.
// Module only; handles are kept opaque so this header stays free of <windows.h>.
#pragma once

#include <cstdint>

#include "data/bitmap.h"

class DibSection {
public:
    DibSection() = default;
    ~DibSection() { destroy(); }
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    // window is the owning HWND, whose device context is held until destroy. False, with
    // nothing held, when neither a section nor the fallback block can be had.
    bool create(void* window, int32_t depth, int32_t width, int32_t height, int32_t colourKind);
    // The top row's first pixel and rowStep (minus the row size), once the system's pending
    // drawing is flushed; null when there are no pixels.
    uint8_t* pixels(int32_t& rowStep);
    void drawPart(void* dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy) const;
    void destroy();

    BitmapSize size() const;
    bool isFallback() const { return fallback_ == 1; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t imageBytes_ = 0;
    int32_t headerBytes_ = 0;
    uint8_t* header_ = nullptr;  // owned; the whole block in the fallback
    uint8_t* pixels_ = nullptr;
    void* section_ = nullptr;    // HBITMAP
    void* windowDC_ = nullptr;   // HDC of window_, held for the object's life
    void* window_ = nullptr;     // HWND
    int32_t fallback_ = 0;
};
