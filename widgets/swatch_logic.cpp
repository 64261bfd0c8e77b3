/*
 * Reads the two swatch records, converts colours between channel triples and the client's packed
 * form, places the palette popup and tracks a drag over it. PalettePick keeps the colour the drag
 * started with so a release outside the popup restores it, and reports a poll only when the
 * pointer reached a new point inside.
 */
#include "widgets/swatch_logic.h"

#include <algorithm>
#include <ostream>

#include "data/bitmap.h"

PaletteSwatchRecord readPaletteSwatchRecord(const std::vector<uint8_t>& bytes) {
    int32_t f[2];
    readRecordFields(bytes, f, 2);
    return PaletteSwatchRecord{f[0], f[1]};
}

ClientColorSwatchRecord readClientColorSwatchRecord(const std::vector<uint8_t>& bytes) {
    int32_t f[2];
    readRecordFields(bytes, f, 2);
    return ClientColorSwatchRecord{f[0], f[1]};
}

std::ostream& operator<<(std::ostream& out, SwatchColour c) {
    return out << "rgb(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

std::ostream& operator<<(std::ostream& out, PopupRect r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

int32_t packColour(SwatchColour c) {
    // Each channel is masked to 8 bits, so a channel outside 0..255 wraps: red 256 packs as 0.
    return int32_t(uint32_t(c.red & 0xFF) << 16 | uint32_t(c.green & 0xFF) << 8 | uint32_t(c.blue & 0xFF));
}

SwatchColour unpackColour(int32_t packed) {
    const uint32_t v = uint32_t(packed);
    return {int32_t(v >> 16 & 0xFF), int32_t(v >> 8 & 0xFF), int32_t(v & 0xFF)};
}

PopupRect palettePopup(WidgetRect swatch, int32_t paletteWidth, int32_t paletteHeight, int32_t clientWidth,
                       int32_t clientHeight) {
    PopupRect r{swatch.x, swatch.y + swatch.height + 2, paletteWidth, paletteHeight};
    // With swatch y 100 and height 20, palette height 80 and client height 180, below gives y 122
    // and bottom 202 > 180, so it opens at 100 − 80 − 2 = 18.
    if (clientHeight < r.y + paletteHeight) r.y = swatch.y - paletteHeight - 2;
    if (clientWidth < r.x + paletteWidth) r.x = clientWidth - paletteWidth - 4;
    return r;
}

int32_t PalettePick::colourAt(PadPoint q) const {
    const BitmapSize size = palette_.size();
    // Only the far side is clamped; poll and release call this only for points inside the popup,
    // which keeps both offsets non-negative.
    const int32_t x = std::min(q.x - popup_.x, size.width - 1), y = std::min(q.y - popup_.y, size.height - 1);
    return int32_t(bitmapPixel(palette_, x, y));
}

bool PalettePick::poll(PadPoint q) {
    // polled_ makes the first inside poll report even at (0, 0), the point previous_ starts with.
    if (!popup_.contains(q) || (polled_ && q == previous_)) return false;
    polled_ = true;
    previous_ = q;
    colour_ = colourAt(q);
    return true;
}

bool PalettePick::release(PadPoint q) {
    if (!popup_.contains(q)) {
        colour_ = start_;
        return false;
    }
    colour_ = colourAt(q);
    return true;
}
