// The dialogs' look in one place: the colours of the dark palette with its one accent, and the
// one bevel every panel, well and button shares (a light edge top and left, a dark edge bottom
// and right; wells invert it). Every colour here is an entry of the shared palette, so the
// chrome shows the same on a 256-colour display as on a true-colour one.
#pragma once

#include "art/canvas.h"

namespace chrome {

constexpr Rgb grey(uint8_t v) { return {v, v, v}; }

constexpr Rgb background = grey(0x22);  // the dialog
constexpr Rgb panel = grey(0x33);       // a framed group
constexpr Rgb edgeLight = grey(0x55);   // top and left edge of a raised shape
constexpr Rgb edgeDark = grey(0x11);    // bottom and right edge of a raised shape
constexpr Rgb well = grey(0x11);        // the field behind pads, swatches and the status text
constexpr Rgb wellShadow = grey(0x00);  // top and left edge of a well
constexpr Rgb wellLight = grey(0x55);   // bottom and right edge of a well
constexpr Rgb rule = grey(0x44);        // the outline of a page tab that is not chosen
constexpr Rgb knob = grey(0xCC);
constexpr Rgb knobLight = grey(0xEE);
constexpr Rgb knobDark = grey(0x77);
constexpr Rgb dim = grey(0x55);  // switched-off and disabled shapes
constexpr Rgb dimmer = grey(0x44);
constexpr Rgb accent = {0x33, 0x99, 0xFF};  // on, selected, the sky blue
constexpr Rgb accentLight = {0x66, 0xCC, 0xFF};
constexpr Rgb accentDark = {0x00, 0x66, 0xCC};
constexpr Rgb helpStrip = grey(0x99);       // behind the help line's black text, quiet beside the sky
constexpr Rgb padSky = {0x00, 0x33, 0x66};  // cloud pads: white clouds read on it
constexpr Rgb padNight = {0x00, 0x00, 0x33};
constexpr Rgb white = grey(0xFF);
constexpr Rgb black = grey(0x00);

// A framed group: panel colour, light top-left edge, dark bottom-right edge, the corner pixels
// rounded off into the colour around it.
void raisedPanel(Canvas& canvas, Box box, Rgb around = background, Rgb face = panel);
// The sunken edge one pixel outside inner (dark top-left, light bottom-right); inner filled.
void sunkenWell(Canvas& canvas, Box inner, Rgb field = well);
// Discs and rings with hard edges: every pixel either the colour or untouched.
void solidDisc(Canvas& canvas, double cx, double cy, double radius, Rgb colour);
void solidRing(Canvas& canvas, double cx, double cy, double radius, double width, Rgb colour);

}  // namespace chrome
