/*
 * Stores an RGB pixel grid in row-major order with clipped drawing. Every write goes through set
 * and every read through get, so coordinates outside the canvas are ignored or read as a default
 * Rgb. The blend, fill, line and draw helpers are built on those two.
 */
#include "art/canvas.h"

#include <algorithm>
#include <cmath>

Rgb mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Rounds to the nearest value: mixing 0 and 255 at t = 0.5 gives 127.5, which lround makes
    // 128.
    auto channel = [t](uint8_t p, uint8_t q) { return uint8_t(std::lround(p + (q - p) * t)); };
    return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

// Negative sizes become 0, giving an empty canvas.
Canvas::Canvas(int width, int height, Rgb fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(size_t(width_) * height_, fill) {}

Rgb Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[size_t(y) * width_ + x];
}

void Canvas::set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * width_ + x] = colour;
}

void Canvas::blend(int x, int y, Rgb colour, double coverage) {
    if (coverage <= 0.0) return;
    set(x, y, mix(get(x, y), colour, coverage));
}

void Canvas::fill(Box box, Rgb colour) {
    for (int y = box.y; y < box.bottom(); ++y)
        for (int x = box.x; x < box.right(); ++x) set(x, y, colour);
}

// Both ends are included, so x0 = 2 and x1 = 4 set three pixels.
void Canvas::horizontal(int x0, int x1, int y, Rgb colour) {
    for (int x = x0; x <= x1; ++x) set(x, y, colour);
}

void Canvas::vertical(int x, int y0, int y1, Rgb colour) {
    for (int y = y0; y <= y1; ++y) set(x, y, colour);
}

void Canvas::draw(const Canvas& other, int x, int y) {
    for (int j = 0; j < other.height(); ++j)
        for (int i = 0; i < other.width(); ++i) set(x + i, y + j, other.get(i, j));
}

std::vector<uint8_t> Canvas::rgbBytes() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels_.size() * 3);
    for (Rgb p : pixels_) {
        bytes.push_back(p.red);
        bytes.push_back(p.green);
        bytes.push_back(p.blue);
    }
    return bytes;
}
