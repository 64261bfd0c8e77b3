// The small pictures the track pads paint from: a patch of cloud noise, the camera glyph of the
// pitch pad, the compass of the rotation pads, a cloud puff and a small cloud, and the moon
// face at pad size. Each is made by a fixed recipe the first time it is asked for (value noise,
// shapes antialiased by supersampling), so every build paints the same bytes and the source
// holds no opaque artwork.
#pragma once

#include <cstdint>
#include <vector>

// An 8-bit picture with a shade and a coverage (0 = transparent, 255 = opaque) per pixel.
// The shade is defined under transparent pixels too, so averaged edges keep their brightness.
struct PadGlyph {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> intensity;
    std::vector<uint8_t> coverage;

    uint8_t intensityAt(int32_t x, int32_t y) const { return intensity[y * width + x]; }
    uint8_t coverageAt(int32_t x, int32_t y) const { return coverage[y * width + x]; }
};

constexpr int32_t cloudNoiseSize = 48;
constexpr int32_t moonPadTextureSize = 70;

// 48 × 48 fractal value noise stretched over 0..255, rows top to bottom.
const std::vector<uint8_t>& cloudNoise();
// 48 × 48: a camera seen from the side, looking right along the row through the centre.
const PadGlyph& pitchGlyph();
// 96 × 96: a compass ring with a needle pointing to column 0 along the middle row.
const PadGlyph& rotationGlyph();
// 48 × 48: a cumulus puff about the centre, lit from above.
const PadGlyph& cloudPuff();
// 17 × 10: a small cumulus.
const PadGlyph& smallCloud();
// The renderer's full moon averaged down to 70 × 70 grey bytes, rows top to bottom.
const std::vector<uint8_t>& moonPadTexture();
