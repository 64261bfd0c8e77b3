// A pad's 32-bit bitmap as the track pad keeps it: stored bottom-up, so the canvas starts at the
// top row and steps back one row at a time. The storage reaches `margin` pixels beyond the
// pad's width and height, filled like the rest, so a test sees any write outside the pad.
#pragma once

#include <cstdint>
#include <vector>

#include "dialog/pad_pictures.h"

struct PadBitmap {
    int32_t width, height, margin;
    std::vector<uint32_t> stored;

    PadBitmap(int32_t w, int32_t h, uint32_t background, int32_t extra = 0)
        : width(w), height(h), margin(extra), stored(size_t(w + extra) * (h + extra), background) {}

    int32_t storedWidth() const { return width + margin; }
    int32_t storedHeight() const { return height + margin; }
    // Row y of the storage, counted from the top, read straight from the stored rows.
    uint32_t pixel(int32_t x, int32_t y) const { return stored[size_t(storedHeight() - 1 - y) * storedWidth() + x]; }
    PadCanvas canvas() {
        return PadCanvas{stored.data() + size_t(storedHeight() - 1) * storedWidth(), -storedWidth(), width, height};
    }
};
