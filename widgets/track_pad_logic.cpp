/*
 * Turns a track pad's record and mode number into behaviour flags and reported motion. It also
 * builds the 24-bit background the window code copies into the pad before reports. Nothing here
 * touches a window, and makePadBackground writes only the bitmap it is given.
 */
#include "widgets/track_pad_logic.h"

#include <algorithm>
#include <ostream>

#include "data/bitmap.h"

TrackPadRecord readTrackPadRecord(const std::vector<uint8_t>& bytes) {
    int32_t f[5];
    readRecordFields(bytes, f, 5);
    // Fields 2 and 3 fill the unused pair, and the fifth field is the mode.
    return TrackPadRecord{f[0], f[1], {f[2], f[3]}, f[4]};
}

std::ostream& operator<<(std::ostream& out, PadMotion m) { return out << "(" << m.dx << ", " << m.dy << ")"; }

TrackPadMode trackPadMode(int32_t mode) {
    switch (mode) {
    case 0: return {PadCursor::sizeWE, false, PadDrag::relative, false, false};
    case 1: return {PadCursor::sizeNS, false, PadDrag::relative, false, false};
    case 2: return {PadCursor::sizeAll, false, PadDrag::relative, false, false};
    case 3: return {PadCursor::unchanged, false, PadDrag::absolute, true, false};
    case 4: return {PadCursor::arrow, true, PadDrag::single, false, true};
    case 5: return {PadCursor::unchanged, false, PadDrag::relative, true, false};
    default: return {PadCursor::unchanged, false, PadDrag::relative, false, false};
    }
}

PadMotion refreshMotion(int32_t mode, int32_t value) {
    switch (mode) {
    case 0: return {value, 0};
    case 1: return {0, value};
    // For value 0x0003FFFE the high half gives dx 3, and the low half, read as signed, gives dy
    // -2.
    case 2: return {int16_t(uint32_t(value) >> 16), int16_t(uint32_t(value) & 0xFFFF)};
    default: return {0, 0};
    }
}

PadMotion dragMotion(int32_t mode, PadPoint s, PadPoint q, WidgetRect drawRect) {
    // Absolute drag measures from the draw rectangle's centre: rect (10, 20, 100, 60) with pointer
    // (70, 40) reports (10, -10).
    if (trackPadMode(mode).drag == PadDrag::absolute)
        return {q.x - drawRect.x - drawRect.width / 2, q.y - drawRect.y - drawRect.height / 2};
    return {q.x - s.x, q.y - s.y};
}

bool makePadBackground(const Bitmap* picture, int32_t width, int32_t height, Bitmap& background) {
    if (!background.create(24, width, height, colourKindPicture)) return false;
    if (!picture || picture->empty()) return true;
    int32_t to = 0;
    uint8_t* target = background.topRow(to);
    const BitmapSize size = picture->size();
    const int32_t w = std::min(width, size.width), h = std::min(height, size.height);
    for (int32_t y = 0; y < h; ++y) {
        // Rows advance by the stride topRow reports, and the offset is computed in ptrdiff_t
        // rather than 32-bit int.
        uint8_t* out = target + static_cast<ptrdiff_t>(y) * to;
        for (int32_t x = 0; x < w; ++x, out += 3) {
            const uint32_t c = bitmapPixel(*picture, x, y);
            out[0] = uint8_t(c), out[1] = uint8_t(c >> 8), out[2] = uint8_t(c >> 16);
        }
    }
    return true;
}
