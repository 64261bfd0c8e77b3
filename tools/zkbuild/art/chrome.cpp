/*
 * Paints the shared bevelled shapes onto a Canvas: raised panels and sunken wells built from fills
 * and one-pixel lines in the chrome colours, and discs and rings through one helper that tests
 * each pixel centre against a signed distance. Nothing is blended, so every touched pixel ends as
 * an exact palette colour.
 */
#include "art/chrome.h"

#include <algorithm>
#include <cmath>

namespace chrome {

namespace {

// Every pixel whose centre lies inside the shape (signed distance d ≤ 0) takes the colour: hard
// edges, so indexed chrome keeps exact palette colours.
template <typename Distance>
void paintSolid(Canvas& canvas, int x0, int y0, int x1, int y1, Rgb colour, Distance distance) {
    // Both loops are clamped to the canvas, so callers may pass a box that runs off any edge; they
    // widen it by a pixel past the shape so truncation by int() cannot cut off a pixel whose
    // centre is inside.
    for (int y = std::max(0, y0); y <= std::min(canvas.height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(canvas.width() - 1, x1); ++x)
            if (distance(x + 0.5, y + 0.5) <= 0.0) canvas.set(x, y, colour);
}

}  // namespace

void raisedPanel(Canvas& canvas, Box box, Rgb around, Rgb face) {
    canvas.fill(box, face);
    canvas.horizontal(box.x, box.right() - 1, box.y, edgeLight);
    canvas.vertical(box.x, box.y, box.bottom() - 1, edgeLight);
    canvas.horizontal(box.x, box.right() - 1, box.bottom() - 1, edgeDark);
    canvas.vertical(box.right() - 1, box.y, box.bottom() - 1, edgeDark);
    // This must follow the four edge lines, or they would paint over the corner pixels again.
    for (int x : {box.x, box.right() - 1})
        for (int y : {box.y, box.bottom() - 1}) canvas.set(x, y, around);
}

void sunkenWell(Canvas& canvas, Box inner, Rgb field) {
    canvas.fill(inner, field);
    // The edge lies one pixel outside inner on every side: for inner {10, 10, 4, 4} it runs from 9
    // to 14 both ways.
    const int left = inner.x - 1, top = inner.y - 1, right = inner.right(), bottom = inner.bottom();
    canvas.horizontal(left, right, top, wellShadow);
    canvas.vertical(left, top, bottom, wellShadow);
    // The light lines start one pixel in, so the top-right and bottom-left corner pixels stay
    // dark.
    canvas.horizontal(left + 1, right, bottom, wellLight);
    canvas.vertical(right, top + 1, bottom, wellLight);
}

void solidDisc(Canvas& canvas, double cx, double cy, double radius, Rgb colour) {
    paintSolid(canvas, int(cx - radius - 1), int(cy - radius - 1), int(cx + radius + 1), int(cy + radius + 1), colour,
               [&](double x, double y) { return std::hypot(x - cx, y - cy) - radius; });
}

void solidRing(Canvas& canvas, double cx, double cy, double radius, double width, Rgb colour) {
    // The distance is the pixel centre's distance from the circle less half the width, so the ring
    // is width wide and centred on radius: radius 38.6 and width 1.2 take centres from 38.0 to
    // 39.2 away.
    paintSolid(canvas, int(cx - radius - width - 1), int(cy - radius - width - 1), int(cx + radius + width + 1),
               int(cy + radius + width + 1), colour,
               [&](double x, double y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - width / 2; });
}

}  // namespace chrome
