// Seeded three-dimensional value noise over a module-wide permutation table.
//
// The table holds a permutation of 0..65535 twice over, so that every index of the form
// entry + 16-bit value (at most 131070) is in range without wrapping. It is rebuilt only when a
// render starts, or on the dialog's thread when a preset brings another seed; everything else
// (tiles, previews, thumbnails, other threads) only reads it. A table of lookup pairs derived
// from it is rebuilt with it.
#pragma once

#include <cstdint>

constexpr int32_t noiseTableSize = 131072;

extern uint16_t noisePermutation[noiseTableSize];
extern uint32_t noiseGeneratorState;  // the generator after the last shuffle; read by nothing
extern uint32_t noiseTableGeneration;  // counts rebuilds, so that cached hashes can tell

void buildNoisePermutation(int32_t seed);

// Trilinear interpolation of the eight lattice hashes around (x, y, z) + 10000, each step
// written a + f × (b − a): first along x, then y, then z. Result in [0, 1) above -10000.
double valueNoise(double x, double y, double z);

// Octave sum: weights 1, 1/2, 1/4 ..., coordinates doubled per octave, divided by the weight
// total. Gives exactly the sum of the plain valueNoise calls in octave order.
double fractalNoise(double x, double y, double z, int octaves);

// One corner's lattice value: the twelve-lookup hash of the integer point (a, b, c).
uint16_t latticeHash(uint32_t a, uint32_t b, uint32_t c);

// The eight corner hashes of the last lattice cell one octave of a caller looked up. Rays of
// neighbouring pixels nearly always fall into the same cells of the lower octaves, and reusing
// the hashes gives exactly the values a fresh lookup would. Zero-filled is a valid state.
struct NoiseCellCache {
    int32_t whole[3];
    uint32_t generation;
    uint32_t corner[8];
};

// fractalNoise with one cache per octave (cache holds octaves entries); bit-identical to it.
double cachedFractalNoise(double x, double y, double z, int octaves, NoiseCellCache* cache);
