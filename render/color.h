// The renderer's colour: a linear triple of doubles, nominally 0 to 1, and the ray it shades.
#pragma once

#include <cstdint>
#include <iosfwd>

struct Color {
    double channel[3];
    double& operator[](int k) { return channel[k]; }
    double operator[](int k) const { return channel[k]; }
};

// Origin and unit direction, world frame with z up.
struct Ray {
    double ox, oy, oz;
    double dx, dy, dz;
};

// A channel as an 8-bit value, × 255 truncated. Values at or below zero (and NaN, which a
// block of out-of-range settings can produce) give 0, so no channel ever wraps around.
inline uint8_t channelByte(double value) {
    if (!(value > 0.0)) return 0;
    if (value >= 1.0) return 255;
    return static_cast<uint8_t>(value * 255.0);
}

// The grey value of a colour for grayscale images.
inline uint8_t grayByte(const Color& color) {
    return channelByte(0.299 * color[0] + 0.587 * color[1] + 0.114 * color[2]);
}

std::ostream& operator<<(std::ostream& out, const Color& color);
std::ostream& operator<<(std::ostream& out, const Ray& ray);
