/*
 * Decodes the 20-byte PREV record into a PreviewPaneRecord and works out which rectangle of the
 * bitmap a show request puts on screen. Both are pure functions that hold no window state, so the
 * pane's window code calls them with its own sizes.
 */
#include "widgets/preview_pane_logic.h"

#include <algorithm>
#include <ostream>

#include "data/big_endian_reader.h"

bool readPreviewPaneRecord(const uint8_t* bytes, size_t length, PreviewPaneRecord& record) {
    if (!bytes || length < previewPaneRecordBytes) return false;
    // Five big-endian 32-bit fields are read in order: register, width, height, placeholder,
    // renderer. Bytes past the first 20 are ignored.
    BigEndianReader in(bytes, previewPaneRecordBytes);
    record.registerIndex = in.s32();
    record.bitmapWidth = in.s32();
    record.bitmapHeight = in.s32();
    record.placeholderPicture = in.s32();
    record.rendererIndex = in.s32();
    return true;
}

bool operator==(const PreviewArea& a, const PreviewArea& b) {
    return a.whole == b.whole && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& out, const PreviewArea& a) {
    return out << (a.whole ? "whole " : "part ") << "(" << a.x << ", " << a.y << ", " << a.width << " x "
               << a.height << ")";
}

PreviewArea previewShowArea(int32_t bitmapWidth, int32_t bitmapHeight, int32_t paneWidth, int32_t paneHeight,
                            int32_t x, int32_t y, int32_t width, int32_t height) {
    // The shown size is the bitmap clipped to the pane and floored at 0, so a negative size shows
    // nothing. Example: a 300×200 bitmap in a 256×256 pane shows 256×200.
    const int32_t shownWidth = std::max(0, std::min(bitmapWidth, paneWidth));
    const int32_t shownHeight = std::max(0, std::min(bitmapHeight, paneHeight));
    if (x == 0 && y == 0 && width == bitmapWidth && height == bitmapHeight)
        return {true, 0, 0, shownWidth, shownHeight};
    // In 64 bits: x + width may not fit 32.
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    // Example: x 200 and width 100 with shownWidth 256 give left 200 and right 256, so the part is
    // 56 wide. The 64-bit sum keeps an x near the 32-bit limit from wrapping negative.
    const int64_t right = std::min<int64_t>(int64_t(x) + width, shownWidth);
    const int64_t bottom = std::min<int64_t>(int64_t(y) + height, shownHeight);
    // A request that is empty or lies wholly outside the shown area gives a zero part.
    if (right <= left || bottom <= top) return {false, 0, 0, 0, 0};
    return {false, int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top)};
}
