#include "dialog/pad_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialog/pad_art.h"
#include "render/fast_math.h"

// Sections: pixel helpers; sun and moon; camera; cloud layers.

namespace {

constexpr double degreesToRadians = 0.017453292519943295;
constexpr uint32_t red = 0xFF0000;

// ---- Pixel helpers ---------------------------------------------------------------------------

int32_t channel(uint32_t pixel, int32_t shift) { return (pixel >> shift) & 255; }

uint32_t pack(int32_t r, int32_t g, int32_t b) {
    return uint32_t(std::clamp(r, 0, 255)) << 16 | uint32_t(std::clamp(g, 0, 255)) << 8 |
           uint32_t(std::clamp(b, 0, 255));
}

// Channels in 0..1 (above 1 is white), each × 255 truncated.
uint32_t packUnit(double r, double g, double b) {
    auto byte = [](double v) { return v >= 1.0 ? 255 : v > 0.0 ? static_cast<int32_t>(v * 255.0) : 0; };
    return pack(byte(r), byte(g), byte(b));
}

void put(const PadCanvas& canvas, int32_t x, int32_t y, uint32_t colour) {
    if (uint32_t* p = canvas.at(x, y)) *p = colour;
}

// Grey g laid over the pixel with coverage c (0..255).
void blend(const PadCanvas& canvas, int32_t x, int32_t y, int32_t g, int32_t c) {
    uint32_t* p = canvas.at(x, y);
    if (!p || c <= 0) return;
    g = std::clamp(g, 0, 255);
    c = std::min(c, 255);
    auto mix = [&](int32_t shift) { return (g * c + channel(*p, shift) * (255 - c)) >> 8; };
    *p = pack(mix(16), mix(8), mix(0));
}

void addToChannels(const PadCanvas& canvas, int32_t x, int32_t y, int32_t amount) {
    if (uint32_t* p = canvas.at(x, y))
        *p = pack(channel(*p, 16) + amount, channel(*p, 8) + amount, channel(*p, 0) + amount);
}

// Shadows fall five pixels right and down, from pixels left of and above column and row 43.
bool castsShadow(int32_t x, int32_t y) { return x < 43 && y < 43; }

void subtractShadow(const PadCanvas& canvas, int32_t x, int32_t y, int32_t amount) {
    if (amount > 0 && castsShadow(x, y)) addToChannels(canvas, x + 5, y + 5, -amount);
}

// A coverage factor by column or row index that thins a cloud picture towards its edges; a
// pixel takes the product of its column's and its row's.
using EdgeFade = double (*)(int32_t index);

double fadeBoth(EdgeFade fade, int32_t x, int32_t y) { return fade(x) * fade(y); }

// d^n for a whole n, by squaring.
double power(double d, int32_t n) {
    double result = 1.0;
    for (; n > 0; n >>= 1, d *= d)
        if (n & 1) result *= d;
    return result;
}

// ---- Sun and moon ----------------------------------------------------------------------------

constexpr int32_t domeRadius = 38;

// The dome pixel (column j, row i) as a point n (left +x), k (up), depth (towards the viewer),
// false outside the unit disc.
bool domePoint(int32_t j, int32_t i, double& n, double& k) {
    n = 1.0 - j / double(domeRadius);
    k = 1.0 - i / double(domeRadius);
    return n * n + k * k < 1.0;
}

struct UnitDirection {
    double x = 0, y = 0, z = 0;  // all 0 for a direction without length
};

UnitDirection unit(const float (&d)[3]) {
    const double length = std::sqrt(double(d[0]) * d[0] + double(d[1]) * d[1] + double(d[2]) * d[2]);
    if (!(length > 0.0) || !std::isfinite(length)) return {};
    return {d[0] / length, d[1] / length, d[2] / length};
}

// The dome seen from the viewer's side: x across, z up, the body's -y towards the viewer.
double facing(const UnitDirection& u, double n, double k) {
    return n * u.x + k * u.z + std::sqrt(1.0 - n * n - k * k) * -u.y;
}

template <typename Dome, typename Ground>
void paintDome(const PadCanvas& canvas, Dome dome, Ground ground) {
    for (int32_t i = 0; i < 2 * domeRadius; ++i)
        for (int32_t j = 0; j < 2 * domeRadius; ++j) {
            double n, k;
            if (!domePoint(j, i, n, k)) continue;
            put(canvas, j, i, i <= domeRadius ? dome(n, k) : ground);
        }
}

// ---- Camera ----------------------------------------------------------------------------------

// 16.16 fixed-point cosine and sine of an angle in degrees.
void fixedTurn(double degrees, int32_t& cosine, int32_t& sine) {
    const double a = degrees * degreesToRadians;
    cosine = static_cast<int32_t>(std::lround(std::cos(a) * 65536.0));
    sine = static_cast<int32_t>(std::lround(std::sin(a) * 65536.0));
}

// Four glyph samples of one pad pixel, summed; samples outside rows and columns 1..last skipped.
struct SampleSums {
    int32_t intensity = 0, coverage = 0;
    void add(const PadGlyph& glyph, int32_t gx, int32_t gy) {
        if (gx < 1 || gy < 1 || gx >= glyph.width || gy >= glyph.height) return;
        intensity += glyph.intensityAt(gx, gy);
        coverage += glyph.coverageAt(gx, gy);
    }
};

// ---- Cloud layers ----------------------------------------------------------------------------

constexpr int32_t layerPictureSize = 48;

// Coverage of a noise value v in 0..1: nearly opaque once v passes a few hundredths.
double noiseCoverage(double v) { return 255.0 * (1.0 - skymath::exp(-100.0 * v)); }

template <typename Pixel>
void forEachLayerPixel(Pixel pixel) {
    const std::vector<uint8_t>& noise = cloudNoise();
    for (int32_t y = 0; y < layerPictureSize; ++y)
        for (int32_t x = 0; x < layerPictureSize; ++x) pixel(x, y, noise[y * cloudNoiseSize + x] / 255.0);
}

// Blends a glyph pixel with its shadow at (x, y); shadow darkness is coverage × 37 / 256.
void blendWithShadow(const PadCanvas& canvas, int32_t x, int32_t y, int32_t intensity, int32_t coverage) {
    if (coverage == 0) return;
    subtractShadow(canvas, x, y, coverage * 37 / 256);
    blend(canvas, x, y, intensity, coverage);
}

}  // namespace

// ---- Sun and moon ----------------------------------------------------------------------------

void paintSunPosition(const PadCanvas& canvas, const float (&direction)[3]) {
    const UnitDirection u = unit(direction);
    const double t = u.z;  // the sun's height sets the light of sky and ground
    double w, A, B;
    if (t > 0.0) {
        const double C = power(1.0 - t, 8);
        const double a = 1.0 - C;
        B = a + 0.05 * C;
        w = 1.0;
        A = a + 0.2 * C;
    } else {
        const double C = (t + 1.0) * (t + 1.0);
        A = 0.2 * C;
        B = 0.05 * C;
        w = C;
    }
    const double D = 0.3 + 0.7 * B, E = 0.15 * (0.3 + 0.7 * w), H = 0.4 * (0.3 + 0.7 * A);
    const double L = 0.15 + 0.85 * std::max(t, 0.0);
    const uint32_t ground = pack(int32_t(102 * L), int32_t(89 * L), int32_t(76 * L));
    paintDome(
        canvas,
        [&](double n, double k) {
            const double d = facing(u, n, k);
            if (!(d > 0.0)) return packUnit(E, H, D);
            const double p = 0.5 * power(d, 20) + 0.3 * d;
            return packUnit(w * p + E, H + A * p, D + B * p);
        },
        ground);
}

void paintMoonPosition(const PadCanvas& canvas, const float (&direction)[3]) {
    const UnitDirection u = unit(direction);
    paintDome(
        canvas,
        [&](double n, double k) {
            const double d = facing(u, n, k);
            if (!(d > 0.0)) return uint32_t(0x0B1E4C);
            const double p = 0.5 * power(d, 70) + 0.15 * d;
            return packUnit(p + 0.045, p + 0.12, p + 0.3);
        },
        uint32_t(0x0F0D0B));
}

void paintAura(const PadCanvas& canvas, int32_t aura) {
    for (int32_t i = 0; i < 35; ++i)
        for (int32_t j = 0; j < 35; ++j) {
            const double a = i / 17.5 - 1.0, b = j / 17.5 - 1.0;
            const double q = 1.0 - a * a - b * b;
            if (q <= 0.0) continue;
            const double e = 20.0 + 1.5 * aura * q * q;
            addToChannels(canvas, j, i, e >= 170.0 ? 170 : std::max(0, static_cast<int32_t>(e)));
        }
}

// Built at twice the pad's resolution and averaged 2 × 2. Each texel of the disc looks up the
// texel that the tilt turns onto it, so the turned face has no holes.
void paintMoonTiltPhase(const PadCanvas& canvas, int32_t tilt, int32_t phase) {
    constexpr int32_t n = moonPadTextureSize, half = n / 2;
    const std::vector<uint8_t>& moon = moonPadTexture();
    const double tc = std::cos(tilt * degreesToRadians), ts = std::sin(tilt * degreesToRadians);
    const double lc = std::cos((phase + 90) * degreesToRadians), ls = std::sin((phase + 90) * degreesToRadians);
    std::vector<int32_t> texels(n * n);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t f = 0; f < n; ++f) {
            const double u = f / double(half) - 1.0, v = i / double(half) - 1.0;
            int32_t& texel = texels[i * n + f];
            if (u * u + v * v >= 1.0) {
                const uint32_t* under = canvas.at(f / 2, i / 2);
                texel = under ? channel(*under, 0) : 0;
                continue;
            }
            // Turn back by the tilt to the face's own position.
            const double x = f - half, y = i - half;
            const double sx = x * tc + y * ts, sy = -x * ts + y * tc;
            const double su = sx / half, sv = sy / half;
            const double w = std::sqrt(std::max(0.0, 1.0 - su * su - sv * sv));
            const double l = lc * su + ls * w;
            if (!(l > 0.0)) {
                texel = 0;
                continue;
            }
            const int32_t column = std::clamp(static_cast<int32_t>(std::lround(sx)) + half, 0, n - 1);
            const int32_t row = std::clamp(static_cast<int32_t>(std::lround(sy)) + half, 0, n - 1);
            const double light = (255.0 - 255.0 * (1.0 - l) * (1.0 - l)) / 256.0;
            texel = static_cast<int32_t>(moon[row * n + column] * light);
        }
    for (int32_t y = 0; y < half; ++y)
        for (int32_t x = 0; x < half; ++x) {
            const int32_t* t = &texels[2 * y * n + 2 * x];
            const int32_t g = (t[0] + t[1] + t[n] + t[n + 1]) / 4;
            put(canvas, x, y, pack(g, g, g));
        }
}

// ---- Camera ----------------------------------------------------------------------------------

void paintCameraFocal(const PadCanvas& canvas, double focal) {
    double widening = 0.0;
    for (int32_t i = 0; i < 16; ++i) {
        const int32_t n = static_cast<int32_t>(widening / 1600.0);
        for (int32_t y = 13 - n; y <= 13 + n; ++y) put(canvas, 25 + i, y, red);
        widening += 900.0 - 9.0 * focal;
    }
}

void paintCameraPitch(const PadCanvas& canvas, double pitch) {
    const PadGlyph& glyph = pitchGlyph();
    int32_t c, s;
    fixedTurn(pitch, c, s);
    for (int32_t row = 0; row < 24; ++row)
        for (int32_t column = 0; column < 24; ++column) {
            put(canvas, column, row, 0x3C3C3F);
            SampleSums sums;
            for (int32_t t = 0; t < 2; ++t)
                for (int32_t sx = 0; sx < 2; ++sx) {
                    const int32_t U = 2 * column + sx - 24, V = 2 * row + t - 24;
                    sums.add(glyph, (U * c - V * s + (24 << 16)) >> 16, (U * s + V * c + (24 << 16)) >> 16);
                }
            if (sums.coverage) blend(canvas, column, row, sums.intensity / 4, sums.coverage / 4);
        }
}

// ---- Cloud layers ----------------------------------------------------------------------------

void paintContrast(const PadCanvas& canvas, int32_t contrast) {
    // Half strength at the outer pixel, full six pixels in.
    auto fade = [](int32_t index) {
        return index < 6 ? (index + 6) / 12.0 : index > 41 ? (53 - index) / 12.0 : 1.0;
    };
    forEachLayerPixel([&](int32_t x, int32_t y, double noise) {
        const double v = 1.0 - noise;
        const double grey = 127.0 + 2.55 * contrast * (v - 0.5);
        const double c = noiseCoverage(v) * fadeBoth(fade, x, y);
        blend(canvas, x, y, static_cast<int32_t>(grey), static_cast<int32_t>(c));
    });
}

void paintThickness(const PadCanvas& canvas, int32_t thickness) {
    auto fade = [](int32_t index) { return index < 7 ? index / 7.0 : index > 43 ? (47 - index) / 5.0 : 1.0; };
    const int32_t darkening = 100 - (100 * thickness + 50) / 150;
    forEachLayerPixel([&](int32_t x, int32_t y, double noise) {
        const double v = power(noise, 5);
        const double grey = (200.0 + 55.0 * v) * darkening / 100.0;
        const int32_t c = static_cast<int32_t>(noiseCoverage(v) * fadeBoth(fade, x, y));
        if (c > 0) subtractShadow(canvas, x, y, 0x10);
        blend(canvas, x, y, static_cast<int32_t>(grey), c);
    });
}

void paintCoverage(const PadCanvas& canvas, int32_t coverage) {
    auto fade = [](int32_t index) { return index < 5 ? index / 5.0 : index > 43 ? (47 - index) / 5.0 : 1.0; };
    const double exponent = 1.0 + (100 - coverage) / 2.0;
    forEachLayerPixel([&](int32_t x, int32_t y, double noise) {
        const double v = skymath::pow(noise, exponent);
        const int32_t c = static_cast<int32_t>(noiseCoverage(v) * fadeBoth(fade, x, y));
        if (c > 0 && castsShadow(x, y)) {
            if (uint32_t* p = canvas.at(x + 5, y + 5)) {
                const int32_t keep = 256 - c * 144 / 256;  // of 256
                *p = pack(channel(*p, 16) * keep >> 8, channel(*p, 8) * keep >> 8, channel(*p, 0) * keep >> 8);
            }
        }
        blend(canvas, x, y, static_cast<int32_t>(155.0 + 100.0 * v), c);
    });
}

void paintRotation(const PadCanvas& canvas, int32_t rotation) {
    const PadGlyph& glyph = rotationGlyph();
    int32_t c, s;
    fixedTurn(rotation + 90.0, c, s);
    for (int32_t row = 0; row < layerPictureSize; ++row)
        for (int32_t column = 0; column < layerPictureSize; ++column) {
            SampleSums sums;
            for (int32_t t = 0; t < 2; ++t)
                for (int32_t sx = 0; sx < 2; ++sx) {
                    const int32_t U = 2 * column + sx - 48, V = 2 * row + t - 48;
                    sums.add(glyph, (U * c + V * s + (48 << 16)) >> 16, (U * s - V * c + (48 << 16)) >> 16);
                }
            if (!sums.coverage) continue;
            subtractShadow(canvas, column, row, sums.coverage * 37 / 1024);
            blend(canvas, column, row, sums.intensity / 4, sums.coverage / 4);
        }
}

// Shrunk toward the centre (24, 24): each pad pixel within the shrunk puff takes the puff pixel
// it came from, so even the smallest scale keeps the puff's middle rather than its edge.
void paintScale(const PadCanvas& canvas, int32_t scaleX, int32_t scaleY) {
    const PadGlyph& puff = cloudPuff();
    const int32_t sx = std::clamp(scaleX, 3, 100), sy = std::clamp(scaleY, 3, 100);
    auto source = [](int32_t d, int32_t scale) {
        return 24 + static_cast<int32_t>(std::floor((d - 24) * 100.0 / scale));
    };
    for (int32_t row = 0; row < layerPictureSize; ++row) {
        const int32_t r = source(row, sy);
        if (r < 0 || r >= puff.height) continue;
        for (int32_t column = 0; column < layerPictureSize; ++column) {
            const int32_t c = source(column, sx);
            if (c < 0 || c >= puff.width) continue;
            blendWithShadow(canvas, column, row, puff.intensityAt(c, r), puff.coverageAt(c, r));
        }
    }
}

void paintAltitude(const PadCanvas& canvas, int32_t altitude) {
    // The letter Z.
    for (int32_t x = 2; x <= 6; ++x) {
        put(canvas, x, 2, red);
        put(canvas, x, 7, red);
    }
    for (int32_t y = 3; y <= 6; ++y) put(canvas, 8 - y, y, red);
    // The arrow up the scale, and the marker at the cloud's height.
    put(canvas, 8, 3, red);
    put(canvas, 10, 3, red);
    for (int32_t y = 2; y < 48; ++y) put(canvas, 9, y, red);
    const int32_t b = (3800 - 38 * std::clamp(altitude, 0, 100)) / 100;
    for (int32_t x = 9; x <= 23; x += 2) put(canvas, x, b + 5, red);
    const PadGlyph& cloud = smallCloud();
    for (int32_t y = 0; y < cloud.height; ++y)
        for (int32_t x = 0; x < cloud.width; ++x)
            blendWithShadow(canvas, 25 + x, b + y, cloud.intensityAt(x, y), cloud.coverageAt(x, y));
}
