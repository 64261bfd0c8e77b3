/*
 * Builds the 256-step rainbow hue table at compile time by straight-line interpolation between
 * each pair of consecutive anchors. The table is exported by reference.
 */
#include "render/tables.h"

namespace {

struct Anchor {
    int index;
    int red, green, blue;
};

// The hue ramp's turning points; the entries between them are interpolated linearly.
constexpr Anchor anchors[] = {
    {0, 255, 0, 0},     {26, 255, 43, 0},   {47, 255, 79, 0},   {65, 255, 110, 0},
    {88, 255, 149, 0},  {109, 255, 185, 0}, {126, 255, 214, 0}, {150, 255, 255, 0},
    {155, 243, 255, 0}, {158, 210, 255, 0}, {166, 133, 255, 0}, {170, 93, 255, 0},
    {180, 0, 255, 7},   {205, 0, 253, 255}, {230, 0, 3, 255},   {242, 118, 0, 255},
    {255, 249, 0, 255},
};

struct Spectrum {
    uint8_t entry[rainbowSpectrumSize][3];
};

// Rounded to the nearest unit, so every anchor entry comes out exactly.
constexpr uint8_t blend(int from, int to, int step, int span) {
    // Adding span/2 rounds the result; step 0 yields from exactly and step span yields to exactly.
    // For red from 255 to 243 over 150..155, step 2 gives (765 + 486 + 2) / 5 = 250.
    return static_cast<uint8_t>((from * (span - step) + to * step + span / 2) / span);
}

constexpr Spectrum buildSpectrum() {
    Spectrum spectrum{};
    for (unsigned a = 0; a + 1 < sizeof(anchors) / sizeof(anchors[0]); ++a) {
        const Anchor& lo = anchors[a];
        const Anchor& hi = anchors[a + 1];
        const int span = hi.index - lo.index;
        // Each inner anchor is written by both of its neighbouring segments, with the same value.
        for (int i = lo.index; i <= hi.index; ++i) {
            const int step = i - lo.index;
            spectrum.entry[i][0] = blend(lo.red, hi.red, step, span);
            spectrum.entry[i][1] = blend(lo.green, hi.green, step, span);
            spectrum.entry[i][2] = blend(lo.blue, hi.blue, step, span);
        }
    }
    return spectrum;
}

constexpr Spectrum spectrum = buildSpectrum();

}  // namespace

const uint8_t (&rainbowSpectrum)[rainbowSpectrumSize][3] = spectrum.entry;
