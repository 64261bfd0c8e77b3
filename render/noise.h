// Seeded three-dimensional value noise over a module-wide permutation table.
#pragma once

#include <cstdint>

void buildNoisePermutation(int32_t seed);
double valueNoise(double x, double y, double z);
double fractalNoise(double x, double y, double z, int octaves);
