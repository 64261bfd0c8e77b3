#include "dialog/pad_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "render/tables.h"

// Sections: value noise; shapes and their coverage; the five pictures; the moon at pad size.
// Only + − × ÷ and square roots: IEEE arithmetic rounds them alike in every build.

namespace {

// ---- Value noise -------------------------------------------------------------------------------

// A lattice value in [0, 1) from an integer hash of the point and the octave.
double latticeValue(int32_t x, int32_t y, uint32_t octave) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
                 octave * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h >> 8) * (1.0 / 16777216.0);
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

// Value noise with lattice cells `cell` pixels wide.
double valueNoise(double x, double y, int32_t cell, uint32_t octave) {
    const double fx = x / cell, fy = y / cell;
    const int32_t ix = static_cast<int32_t>(std::floor(fx)), iy = static_cast<int32_t>(std::floor(fy));
    const double tx = smooth(fx - ix), ty = smooth(fy - iy);
    const double top = latticeValue(ix, iy, octave) * (1 - tx) + latticeValue(ix + 1, iy, octave) * tx;
    const double bottom = latticeValue(ix, iy + 1, octave) * (1 - tx) + latticeValue(ix + 1, iy + 1, octave) * tx;
    return top * (1 - ty) + bottom * ty;
}

std::vector<uint8_t> makeCloudNoise() {
    const int32_t n = cloudNoiseSize;
    std::vector<double> sum(n * n);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            double v = 0.0, amplitude = 0.5;
            uint32_t octave = 0;
            for (int32_t cell = 16; cell >= 2; cell /= 2, amplitude *= 0.5)
                v += amplitude * valueNoise(x + 0.5, y + 0.5, cell, octave++);
            sum[y * n + x] = v;
        }
    // Equalised: every level from 0 to 250 equally often. The pads raise the noise to powers up
    // to 51 and need a fixed share of bright pixels to show anything at low coverage; 250 at the
    // top keeps the contrast picture (which clears where the noise is 255) free of holes.
    std::vector<int32_t> order(n * n);
    for (int32_t i = 0; i < n * n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return sum[a] < sum[b]; });
    std::vector<uint8_t> noise(n * n);
    for (int32_t rank = 0; rank < n * n; ++rank) noise[order[rank]] = static_cast<uint8_t>(rank * 251 / (n * n));
    return noise;
}

// ---- Shapes and their coverage ---------------------------------------------------------------

using Inside = std::function<bool(double x, double y)>;
using Shade = std::function<double(double x, double y)>;

// Coverage from 4 × 4 samples per pixel; the shade taken at the pixel centre.
PadGlyph drawGlyph(int32_t width, int32_t height, const Inside& inside, const Shade& shade) {
    PadGlyph glyph;
    glyph.width = width;
    glyph.height = height;
    glyph.intensity.resize(width * height);
    glyph.coverage.resize(width * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            int32_t hits = 0;
            for (int32_t sy = 0; sy < 4; ++sy)
                for (int32_t sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            const double s = std::clamp(shade(x + 0.5, y + 0.5), 0.0, 255.0);
            glyph.intensity[y * width + x] = static_cast<uint8_t>(s + 0.5);
            glyph.coverage[y * width + x] = static_cast<uint8_t>((hits * 255 + 8) / 16);
        }
    return glyph;
}

struct Circle {
    double x, y, r;
    bool contains(double px, double py) const { return (px - x) * (px - x) + (py - y) * (py - y) < r * r; }
};

bool inBox(double x, double y, double left, double top, double right, double bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// Inside the triangle a, b, c (either winding).
bool inTriangle(double x, double y, double ax, double ay, double bx, double by, double cx, double cy) {
    const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
    const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
    const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// A cumulus: a union of circles cut flat at its base, brightest at the top.
PadGlyph drawCloud(int32_t width, int32_t height, const std::vector<Circle>& circles, double base,
                   double top, double topShade, double baseShade) {
    auto inside = [&](double x, double y) {
        if (y >= base) return false;
        for (const Circle& c : circles)
            if (c.contains(x, y)) return true;
        return false;
    };
    auto shade = [&](double, double y) {
        const double t = std::clamp((y - top) / (base - top), 0.0, 1.0);
        return topShade + (baseShade - topShade) * t * t;
    };
    return drawGlyph(width, height, inside, shade);
}

// ---- The pictures ----------------------------------------------------------------------------

// The camera's body centred on the turning point (24, 24), its hood opening to the right and an
// arrow along the line of sight, all within 23 pixels of the centre so no angle cuts it off.
PadGlyph makePitchGlyph() {
    auto body = [](double x, double y) {
        return inBox(x, y, 12, 18, 29, 31) || inBox(x, y, 15, 14, 22, 18);
    };
    auto hood = [](double x, double y) { return x >= 29 && x < 34 && std::fabs(y - 24.5) < 3.0 + (x - 29) * 0.8; };
    auto arrow = [](double x, double y) {
        return inBox(x, y, 35, 23, 41, 26) || inTriangle(x, y, 40, 19.5, 40, 29.5, 46.5, 24.5);
    };
    auto inside = [=](double x, double y) { return body(x, y) || hood(x, y) || arrow(x, y); };
    auto shade = [=](double x, double y) {
        if (x >= 34.5) return 250.0;  // the arrow
        if (x >= 29) return 150.0;    // the hood, darker than the body
        return 215.0 - (y - 14) * 2.0;
    };
    return drawGlyph(48, 48, inside, shade);
}

// Ring, four ticks, and a needle from the centre (48, 48) to the left edge with a short tail.
PadGlyph makeRotationGlyph() {
    const double cx = 48, cy = 48;
    auto ring = [=](double x, double y) {
        const double r = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return r > 39 && r < 44;
    };
    auto ticks = [=](double x, double y) {
        return inBox(x, y, cx - 2, 4, cx + 2, 14) || inBox(x, y, cx - 2, 82, cx + 2, 92) ||
               inBox(x, y, 82, cy - 2, 92, cy + 2);
    };
    auto needle = [=](double x, double y) {
        return inTriangle(x, y, 6, cy, 34, cy - 12, 34, cy + 12) || inBox(x, y, 33, cy - 4, 66, cy + 4);
    };
    auto hub = [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < 49; };
    auto inside = [=](double x, double y) { return ring(x, y) || ticks(x, y) || needle(x, y) || hub(x, y); };
    auto shade = [=](double x, double y) {
        if (needle(x, y) && x < 36) return 255.0;  // the head stands out
        if (hub(x, y)) return 120.0;
        return needle(x, y) ? 190.0 : 225.0;
    };
    return drawGlyph(96, 96, inside, shade);
}

PadGlyph makeCloudPuff() {
    return drawCloud(48, 48, {{15, 29, 8}, {24, 22, 11}, {33, 27, 9}, {22, 31, 7}, {39, 32, 5}, {8, 33, 4.5}},
                     37.5, 11, 255, 165);
}

PadGlyph makeSmallCloud() {
    return drawCloud(17, 10, {{5, 6.5, 3.5}, {9, 4.5, 4.2}, {13, 6.5, 3.2}}, 9.6, 0.3, 255, 175);
}

// ---- The moon at pad size --------------------------------------------------------------------

// Each pad texel is the mean of the moon texels its area covers, so the whole face shows.
std::vector<uint8_t> makeMoonPadTexture() {
    const int32_t n = moonPadTextureSize, big = moonImageSize;
    const uint8_t* moon = moonImage();
    std::vector<uint8_t> texture(n * n);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            const int32_t x0 = x * big / n, x1 = (x + 1) * big / n;
            const int32_t y0 = y * big / n, y1 = (y + 1) * big / n;
            int32_t sum = 0;
            for (int32_t v = y0; v < y1; ++v)
                for (int32_t u = x0; u < x1; ++u) sum += moon[v * big + u];
            const int32_t count = (x1 - x0) * (y1 - y0);
            texture[y * n + x] = static_cast<uint8_t>((sum + count / 2) / count);
        }
    return texture;
}

}  // namespace

const std::vector<uint8_t>& cloudNoise() {
    static const std::vector<uint8_t> noise = makeCloudNoise();
    return noise;
}

const PadGlyph& pitchGlyph() {
    static const PadGlyph glyph = makePitchGlyph();
    return glyph;
}

const PadGlyph& rotationGlyph() {
    static const PadGlyph glyph = makeRotationGlyph();
    return glyph;
}

const PadGlyph& cloudPuff() {
    static const PadGlyph glyph = makeCloudPuff();
    return glyph;
}

const PadGlyph& smallCloud() {
    static const PadGlyph glyph = makeSmallCloud();
    return glyph;
}

const std::vector<uint8_t>& moonPadTexture() {
    static const std::vector<uint8_t> texture = makeMoonPadTexture();
    return texture;
}
