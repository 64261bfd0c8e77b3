// Constant pictures the renderer shades with: the rainbow's hue ramp and the full moon's face.
#pragma once

#include <cstdint>

constexpr int rainbowSpectrumSize = 256;
constexpr int moonImageSize = 300;

// Red through yellow, green, cyan and blue to magenta; three bytes (red, green, blue) per entry.
extern const uint8_t (&rainbowSpectrum)[rainbowSpectrumSize][3];

// The full moon, 300 × 300 grey bytes, rows top to bottom: north up, the disc touching all four
// edges, 0 outside it and 1..253 inside. No limb darkening: the renderer lights the disc itself.
// Made by a fixed recipe on first use, so every build gets the same bytes; the dialog's moon
// control shows the same picture.
const uint8_t* moonImage();
