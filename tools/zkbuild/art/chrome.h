// The dialogs' look in one place: the colours of the dark palette with its one accent, and the
// one bevel every panel, well and button shares (a light edge top and left, a dark edge bottom
// and right; wells invert it). Every colour here is an entry of the shared palette, so the
// chrome shows the same on a 256-colour display as on a true-colour one.
#pragma once

#include "art/canvas.h"

namespace chrome {

constexpr Rgb grey(uint8_t v) { return {v, v, v}; }

constexpr Rgb background = grey(0x22);   // the dialog
constexpr Rgb panel = grey(0x33);        // a framed group
constexpr Rgb edgeLight = grey(0x55);    // top and left edge of a raised shape
constexpr Rgb edgeDark = grey(0x11);     // bottom and right edge of a raised shape
constexpr Rgb well = grey(0x11);         // the field behind pads, swatches and the status text
constexpr Rgb wellShadow = grey(0x00);   // top and left edge of a well
constexpr Rgb wellLight = grey(0x55);    // bottom and right edge of a well
constexpr Rgb rule = grey(0x44);         // a line between sections of a panel
constexpr Rgb knob = grey(0xCC);
constexpr Rgb knobLight = grey(0xEE);
constexpr Rgb knobDark = grey(0x77);
constexpr Rgb dim = grey(0x55);          // switched-off and disabled shapes
constexpr Rgb dimmer = grey(0x44);
constexpr Rgb accent = {0x33, 0x99, 0xFF};      // on, selected, the sky blue
constexpr Rgb accentLight = {0x66, 0xCC, 0xFF};
constexpr Rgb accentDark = {0x00, 0x66, 0xCC};
constexpr Rgb helpStrip = grey(0x99);    // behind the help line's black text, quiet beside the sky
constexpr Rgb padSky = {0x00, 0x33, 0x66};     // cloud pads: white clouds read on it
constexpr Rgb padNight = {0x00, 0x00, 0x33};
constexpr Rgb white = grey(0xFF);
constexpr Rgb black = grey(0x00);

// A framed group: panel colour, light top-left edge, dark bottom-right edge, the corner pixels
// rounded off into the colour around it.
void raisedPanel(Canvas& canvas, Box box, Rgb around = background, Rgb face = panel);
// The sunken edge one pixel outside inner (dark top-left, light bottom-right); inner filled.
void sunkenWell(Canvas& canvas, Box inner, Rgb field = well);
// A horizontal line between sections of a panel, with a light line under it.
void sectionRule(Canvas& canvas, int x0, int x1, int y);

// Anti-aliased shapes, for direct pictures and for indexed ones whose edge colours are mixed
// only between palette entries that stay legible (the encoder takes the nearest entry).
void disc(Canvas& canvas, double cx, double cy, double radius, Rgb colour);
void ring(Canvas& canvas, double cx, double cy, double radius, double width, Rgb colour);
// A rounded bar (a pill) filling box.
void pill(Canvas& canvas, Box box, Rgb colour);
// A line of the given width between two points.
void stroke(Canvas& canvas, double x0, double y0, double x1, double y1, double width, Rgb colour);

// Hard-edged versions for indexed chrome: every pixel either the colour or untouched.
void solidDisc(Canvas& canvas, double cx, double cy, double radius, Rgb colour);
void solidRing(Canvas& canvas, double cx, double cy, double radius, double width, Rgb colour);

}  // namespace chrome
