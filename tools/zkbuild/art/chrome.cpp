#include "art/chrome.h"

#include <algorithm>
#include <cmath>

namespace chrome {

namespace {

// Coverage of a pixel by a shape whose signed distance at the pixel centre is d (negative inside):
// a one-pixel ramp across the edge.
double coverage(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

template <typename Distance>
void paintShape(Canvas& canvas, int x0, int y0, int x1, int y1, Rgb colour, Distance distance) {
    for (int y = std::max(0, y0); y <= std::min(canvas.height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(canvas.width() - 1, x1); ++x)
            canvas.blend(x, y, colour, coverage(distance(x + 0.5, y + 0.5)));
}

template <typename Distance>
void paintSolid(Canvas& canvas, int x0, int y0, int x1, int y1, Rgb colour, Distance distance) {
    for (int y = std::max(0, y0); y <= std::min(canvas.height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(canvas.width() - 1, x1); ++x)
            if (distance(x + 0.5, y + 0.5) <= 0.0) canvas.set(x, y, colour);
}

double segmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0.0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

}  // namespace

void raisedPanel(Canvas& canvas, Box box, Rgb around, Rgb face) {
    canvas.fill(box, face);
    canvas.horizontal(box.x, box.right() - 1, box.y, edgeLight);
    canvas.vertical(box.x, box.y, box.bottom() - 1, edgeLight);
    canvas.horizontal(box.x, box.right() - 1, box.bottom() - 1, edgeDark);
    canvas.vertical(box.right() - 1, box.y, box.bottom() - 1, edgeDark);
    for (int x : {box.x, box.right() - 1})
        for (int y : {box.y, box.bottom() - 1}) canvas.set(x, y, around);
}

void sunkenWell(Canvas& canvas, Box inner, Rgb field) {
    canvas.fill(inner, field);
    const int left = inner.x - 1, top = inner.y - 1, right = inner.right(), bottom = inner.bottom();
    canvas.horizontal(left, right, top, wellShadow);
    canvas.vertical(left, top, bottom, wellShadow);
    canvas.horizontal(left + 1, right, bottom, wellLight);
    canvas.vertical(right, top + 1, bottom, wellLight);
}

void sectionRule(Canvas& canvas, int x0, int x1, int y) {
    canvas.horizontal(x0, x1, y, edgeDark);
    canvas.horizontal(x0, x1, y + 1, rule);
}

void disc(Canvas& canvas, double cx, double cy, double radius, Rgb colour) {
    paintShape(canvas, int(cx - radius - 2), int(cy - radius - 2), int(cx + radius + 2), int(cy + radius + 2), colour,
               [&](double x, double y) { return std::hypot(x - cx, y - cy) - radius; });
}

void ring(Canvas& canvas, double cx, double cy, double radius, double width, Rgb colour) {
    paintShape(canvas, int(cx - radius - width - 2), int(cy - radius - width - 2), int(cx + radius + width + 2),
               int(cy + radius + width + 2), colour,
               [&](double x, double y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - width / 2; });
}

void pill(Canvas& canvas, Box box, Rgb colour) {
    const double r = box.height / 2.0;
    const double y = box.y + r;
    paintShape(canvas, box.x, box.y, box.right() - 1, box.bottom() - 1, colour, [&](double px, double py) {
        return segmentDistance(px, py, box.x + r, y, box.right() - r, y) - r;
    });
}

void stroke(Canvas& canvas, double x0, double y0, double x1, double y1, double width, Rgb colour) {
    const double pad = width + 2;
    paintShape(canvas, int(std::min(x0, x1) - pad), int(std::min(y0, y1) - pad), int(std::max(x0, x1) + pad),
               int(std::max(y0, y1) + pad), colour,
               [&](double px, double py) { return segmentDistance(px, py, x0, y0, x1, y1) - width / 2; });
}

void solidDisc(Canvas& canvas, double cx, double cy, double radius, Rgb colour) {
    paintSolid(canvas, int(cx - radius - 1), int(cy - radius - 1), int(cx + radius + 1), int(cy + radius + 1), colour,
               [&](double x, double y) { return std::hypot(x - cx, y - cy) - radius; });
}

void solidRing(Canvas& canvas, double cx, double cy, double radius, double width, Rgb colour) {
    paintSolid(canvas, int(cx - radius - width - 1), int(cy - radius - width - 1), int(cx + radius + width + 1),
               int(cy + radius + width + 1), colour,
               [&](double x, double y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - width / 2; });
}

}  // namespace chrome
