// A plain rendering of the sky, written as directly as the formulas read: one corner hash of
// twelve lookups per lattice corner, every value recomputed where it is used. The benchmarks
// measure the renderer against it and check that both give the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "base/sky_parameters.h"

// The constant pictures the scene needs; the benchmark hands in the renderer's own tables.
struct ReferenceTables {
    const uint8_t* moonImage;              // 300 × 300 grey levels
    const uint8_t (*rainbowSpectrum)[3];   // 256 RGB entries
};

// Builds the reference's own permutation from seed; call before any of the functions below.
void referenceBuildPermutation(int32_t seed);
double referenceFractalNoise(double x, double y, double z, int octaves);

// The noise positions that the cloud layers of a width × height perspective frame ask for, in
// render order: realistic input for timing the noise alone.
struct NoisePoint {
    double x, y, z;
    int slot;  // the cloud layer's plane slot, 1 to 4
};
std::vector<NoisePoint> referenceCloudNoisePoints(const SkyParameters& params, int32_t width,
                                                  int32_t height);

// The image of a width × height filter rectangle, as the host would receive it: planes bytes
// per pixel (3 RGB, 1 gray), rows top to bottom.
void referenceRenderImage(const ReferenceTables& tables, const SkyParameters& params,
                          int32_t width, int32_t height, int planes, bool panoramic,
                          uint8_t* pixels);

// The dialog's 132 × 132 perspective preview of an image of the given size, frame included,
// and a thumbnail of columns × rows; both 0x00RRGGBB.
void referenceRenderPreview(const ReferenceTables& tables, const SkyParameters& params,
                            int32_t imageWidth, int32_t imageHeight, uint32_t* pixels);
void referenceRenderThumbnail(const ReferenceTables& tables, const SkyParameters& params,
                              uint32_t* pixels, int columns, int rows);
