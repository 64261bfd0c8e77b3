// The preview pane without its window: the PREV record and which part of the bitmap a show
// request puts on screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

#include "data/preset_format.h"  // fourCharCode

constexpr uint32_t resourceTypePreviewPane = fourCharCode("PREV");
constexpr size_t previewPaneRecordBytes = 20;

// The render state that means "nothing to render".
constexpr int32_t previewIdle = -1;

struct PreviewPaneRecord {
    int32_t registerIndex = -1;
    int32_t bitmapWidth = 0;
    int32_t bitmapHeight = 0;
    int32_t placeholderPicture = -1;
    int32_t rendererIndex = -1;
};

// False, and the record left as it was, when fewer than 20 bytes are given.
bool readPreviewPaneRecord(const uint8_t* bytes, size_t length, PreviewPaneRecord& record);

// What a show request (x, y, width, height of the bitmap) puts on screen: the whole pane when it
// names the bitmap's full size at its origin; otherwise that part, clipped to what the pane
// shows (the bitmap within the pane's rectangle), possibly nothing (width or height 0).
struct PreviewArea {
    bool whole;
    int32_t x, y, width, height;
};
bool operator==(const PreviewArea& a, const PreviewArea& b);
std::ostream& operator<<(std::ostream& out, const PreviewArea& area);

PreviewArea previewShowArea(int32_t bitmapWidth, int32_t bitmapHeight, int32_t paneWidth, int32_t paneHeight,
                            int32_t x, int32_t y, int32_t width, int32_t height);
