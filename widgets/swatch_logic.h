// The colour swatches without a window: their records, packed colours, where the palette popup
// opens and what a drag over it picks.
//
//   records and the ask callback ... PaletteSwatchRecord, ClientColorSwatchRecord, ColourAsk
//   colours ........................ SwatchColour, packColour, unpackColour
//   palette popup .................. PopupRect, palettePopup, PalettePick
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "widgets/control_record.h"
#include "widgets/pad_logic.h"

class Bitmap;

constexpr size_t paletteSwatchRecordBytes = 8;
constexpr size_t clientColorSwatchRecordBytes = 8;

struct PaletteSwatchRecord {
    int32_t palettePicture;  // shown in the popup and picked from
    int32_t framePicture;
};
PaletteSwatchRecord readPaletteSwatchRecord(const std::vector<uint8_t>& bytes);

struct ClientColorSwatchRecord {
    int32_t framePicture;
    int32_t askIndex;  // callback-table row of the ask callback
};
ClientColorSwatchRecord readClientColorSwatchRecord(const std::vector<uint8_t>& bytes);

// The client's own chooser: colour holds the swatch's packed colour and may be changed; an
// answer of 1 accepts it.
using ColourAsk = int32_t (*)(void* owner, void* window, int32_t* colour);

struct SwatchColour {
    int32_t red, green, blue;  // 0..255
};
inline bool operator==(SwatchColour a, SwatchColour b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
std::ostream& operator<<(std::ostream& out, SwatchColour c);

// 0x00RRGGBB, as the client sees colours. Bits above 23 are ignored when unpacking.
int32_t packColour(SwatchColour c);
SwatchColour unpackColour(int32_t packed);

struct PopupRect {
    int32_t x, y, width, height;
    // Edges included, like every rectangle of the toolkit.
    bool contains(PadPoint p) const { return x <= p.x && p.x <= x + width && y <= p.y && p.y <= y + height; }
};
inline bool operator==(PopupRect a, PopupRect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
std::ostream& operator<<(std::ostream& out, PopupRect r);

// Below the swatch; above it when the dialog is too short below; shifted left to end 4 pixels
// before the right edge when the dialog is too narrow.
PopupRect palettePopup(WidgetRect swatch, int32_t paletteWidth, int32_t paletteHeight, int32_t clientWidth,
                       int32_t clientHeight);

// One drag over the palette popup.
class PalettePick {
public:
    PalettePick(const Bitmap& palette, PopupRect popup, int32_t colour)
        : palette_(palette), popup_(popup), start_(colour), colour_(colour) {}

    // One poll of the pointer: true when it reached a new point inside the popup, whose colour
    // is then colour() and previews in the swatch.
    bool poll(PadPoint q);
    // The pointer after the release: inside accepts the colour under it (true); outside puts
    // back the colour the drag started with.
    bool release(PadPoint q);
    int32_t colour() const { return colour_; }

private:
    // The popup's far edges count as inside but lie one past the picture: they pick its last
    // column and row.
    int32_t colourAt(PadPoint q) const;

    const Bitmap& palette_;
    PopupRect popup_;
    int32_t start_, colour_;
    bool polled_ = false;
    PadPoint previous_{0, 0};
};
