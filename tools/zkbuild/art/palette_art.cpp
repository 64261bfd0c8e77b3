// The colour swatches' popup: the colours a sky is made of, picked by dragging over it. Full
// colour, since colours are picked from the picture as stored.
#include <cmath>

#include "art/art_catalog.h"

namespace {

Rgb fromHsl(double hue, double saturation, double lightness) {
    const double c = (1.0 - std::fabs(2.0 * lightness - 1.0)) * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (h < 1) r = c, g = x;
    else if (h < 2) r = x, g = c;
    else if (h < 3) g = c, b = x;
    else if (h < 4) g = x, b = c;
    else if (h < 5) r = x, b = c;
    else r = c, b = x;
    const double m = lightness - c / 2.0;
    auto byte = [](double v) { return uint8_t(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255.0)); };
    return {byte(r + m), byte(g + m), byte(b + m)};
}

}  // namespace

// Across: the hues. Down: two fields from light to dark, the first in full colour, the second
// softened for hazes, clouds and grounds; at the foot a row of greys from black to white.
Art paintColourPalette(const ArtRequest&) {
    constexpr int width = 192, fieldHeight = 48, greyHeight = 16;
    Art a{Canvas(width, 2 * fieldHeight + greyHeight), true};
    for (int y = 0; y < 2 * fieldHeight; ++y) {
        const int row = y % fieldHeight;
        const double saturation = y < fieldHeight ? 1.0 : 0.35;
        const double lightness = 0.95 - 0.85 * row / (fieldHeight - 1);
        for (int x = 0; x < width; ++x) a.canvas.set(x, y, fromHsl(360.0 * x / width, saturation, lightness));
    }
    for (int x = 0; x < width; ++x) {
        const uint8_t v = uint8_t(std::lround(255.0 * x / (width - 1)));
        for (int y = 2 * fieldHeight; y < 2 * fieldHeight + greyHeight; ++y) a.canvas.set(x, y, Rgb{v, v, v});
    }
    return a;
}
