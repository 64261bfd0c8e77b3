#include "render/noise.h"

#include <cstring>

// The noise dominates render time: four octaves per cloud hit, eight corners per octave, each
// corner a chain of twelve dependent lookups in a 256 KiB table. Shared hash prefixes bring one
// octave down to 2·2 + 4·2 + 8·2 + 8·6 = 76 lookups instead of 96; the octaves are independent
// chains that the processor overlaps by itself. Every double operation is the one the plain
// formulas give, in the same order.
//
// A lookup by a high 16-bit half of 0 is P[h + 0], a second lookup straight after the first. The
// pair table holds P[P[i]], so a cell whose six high halves are all 0 (every cell the clouds use)
// takes two steps at once: 2 + 4 + 8 + 8·3 = 38 lookups per octave instead of 76.

alignas(64) uint16_t noisePermutation[noiseTableSize];
namespace {
alignas(64) uint16_t noisePairTable[noiseTableSize];
}
uint32_t noiseGeneratorState;
uint32_t noiseTableGeneration;

void buildNoisePermutation(int32_t seed) {
    constexpr int32_t half = noiseTableSize / 2;
    for (int32_t i = 0; i < half; ++i) noisePermutation[i] = static_cast<uint16_t>(i);
    uint32_t state = static_cast<uint32_t>(seed);
    for (int32_t i = 0; i < half; ++i) {
        state = state * 1103515245u + 12345u;
        uint32_t j = state & 0xFFFFu;
        uint16_t swapped = noisePermutation[i];
        noisePermutation[i] = noisePermutation[j];
        noisePermutation[j] = swapped;
    }
    noiseGeneratorState = state;
    ++noiseTableGeneration;
    std::memcpy(noisePermutation + half, noisePermutation, half * sizeof(uint16_t));
    for (int32_t i = 0; i < noiseTableSize; ++i) noisePairTable[i] = noisePermutation[noisePermutation[i]];
}

uint16_t latticeHash(uint32_t a, uint32_t b, uint32_t c) {
    const uint16_t* P = noisePermutation;
    const uint32_t aL = a & 0xFFFF, aH = a >> 16, bL = b & 0xFFFF, bH = b >> 16;
    const uint32_t cL = c & 0xFFFF, cH = c >> 16;
    uint32_t h = P[aL];
    h = P[h + aH];
    h = P[h + bL];
    h = P[h + bH];
    h = P[h + cL];
    h = P[h + cH];
    h = P[h + aL];
    h = P[h + aH];
    h = P[h + bL];
    h = P[h + bH];
    h = P[h + cL];
    h = P[h + cH];
    return static_cast<uint16_t>(h);
}

namespace {

constexpr double noiseOffset = 10000.0;
constexpr double latticeScale = 0.0000152587890625;  // 1 / 65536

// Truncation towards zero as the processor does it, including its answer (INT32_MIN) for NaN
// and for values out of range, which a plain cast would leave undefined.
inline int32_t truncateToInt32(double value) {
    if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int32_t>(value);
    return INT32_MIN;
}

// The lattice cell of one octave: both candidate coordinates per axis split into 16-bit halves.
struct Cell {
    uint32_t aL[2], aH[2], bL[2], bH[2], cL[2], cH[2];
    double fx, fy, fz;
    int32_t whole[3];
};

inline void splitAxis(double coordinate, uint32_t (&low)[2], uint32_t (&high)[2],
                      double& fraction, int32_t& whole) {
    double shifted = coordinate + noiseOffset;
    whole = truncateToInt32(shifted);
    fraction = shifted - whole;
    uint32_t first = static_cast<uint32_t>(whole);
    uint32_t second = first + 1;
    low[0] = first & 0xFFFF;
    high[0] = first >> 16;
    low[1] = second & 0xFFFF;
    high[1] = second >> 16;
}

inline void locateCell(double x, double y, double z, Cell& cell) {
    splitAxis(x, cell.aL, cell.aH, cell.fx, cell.whole[0]);
    splitAxis(y, cell.bL, cell.bH, cell.fy, cell.whole[1]);
    splitAxis(z, cell.cL, cell.cH, cell.fz, cell.whole[2]);
}

// Corner index: bit 2 = x + 1, bit 1 = y + 1, bit 0 = z + 1.
inline double interpolate(const uint32_t (&v)[8], const Cell& cell) {
    const double fx = cell.fx, fy = cell.fy, fz = cell.fz;
    double x00 = v[0] + fx * (static_cast<double>(v[4]) - v[0]);
    double x10 = v[2] + fx * (static_cast<double>(v[6]) - v[2]);
    double x01 = v[1] + fx * (static_cast<double>(v[5]) - v[1]);
    double x11 = v[3] + fx * (static_cast<double>(v[7]) - v[3]);
    double y0 = x00 + fy * (x10 - x00);
    double y1 = x01 + fy * (x11 - x01);
    return (y0 + fz * (y1 - y0)) * latticeScale;
}

// The eight corner hashes of one cell. The chains walk a, then b, then c, so the two corners
// with the same a share their first two lookups and the four with the same (a, b) their first
// four; only the second round of six lookups is each corner's own. The corners advance level by
// level, so that the independent lookups of a level sit next to each other for the processor.
inline void hashCell(const Cell& cell, uint32_t (&v)[8]) {
    if ((cell.aH[0] | cell.aH[1] | cell.bH[0] | cell.bH[1] | cell.cH[0] | cell.cH[1]) == 0) {
        const uint16_t* Q = noisePairTable;
        uint32_t ha[2], hb[4];
        for (int i = 0; i < 2; ++i) ha[i] = Q[cell.aL[i]];
        for (int ij = 0; ij < 4; ++ij) hb[ij] = Q[ha[ij >> 1] + cell.bL[ij & 1]];
        for (int n = 0; n < 8; ++n) v[n] = Q[hb[n >> 1] + cell.cL[n & 1]];
        for (int n = 0; n < 8; ++n) v[n] = Q[v[n] + cell.aL[n >> 2]];
        for (int n = 0; n < 8; ++n) v[n] = Q[v[n] + cell.bL[(n >> 1) & 1]];
        for (int n = 0; n < 8; ++n) v[n] = Q[v[n] + cell.cL[n & 1]];
        return;
    }
    const uint16_t* P = noisePermutation;
    uint32_t ha[2], hb[4];
    for (int i = 0; i < 2; ++i) ha[i] = P[cell.aL[i]];
    for (int i = 0; i < 2; ++i) ha[i] = P[ha[i] + cell.aH[i]];
    for (int ij = 0; ij < 4; ++ij) hb[ij] = P[ha[ij >> 1] + cell.bL[ij & 1]];
    for (int ij = 0; ij < 4; ++ij) hb[ij] = P[hb[ij] + cell.bH[ij & 1]];
    for (int n = 0; n < 8; ++n) v[n] = P[hb[n >> 1] + cell.cL[n & 1]];
    for (int n = 0; n < 8; ++n) v[n] = P[v[n] + cell.cH[n & 1]];
    for (int n = 0; n < 8; ++n) v[n] = P[v[n] + cell.aL[n >> 2]];
    for (int n = 0; n < 8; ++n) v[n] = P[v[n] + cell.aH[n >> 2]];
    for (int n = 0; n < 8; ++n) v[n] = P[v[n] + cell.bL[(n >> 1) & 1]];
    for (int n = 0; n < 8; ++n) v[n] = P[v[n] + cell.bH[(n >> 1) & 1]];
    for (int n = 0; n < 8; ++n) v[n] = P[v[n] + cell.cL[n & 1]];
    for (int n = 0; n < 8; ++n) v[n] = P[v[n] + cell.cH[n & 1]];
}

}  // namespace

double valueNoise(double x, double y, double z) {
    Cell cell;
    locateCell(x, y, z, cell);
    uint32_t v[8];
    hashCell(cell, v);
    return interpolate(v, cell);
}

namespace {

// The octave sum: amplitudes 1, 1/2, 1/4, ... at coordinates doubled each octave.
template <typename Octave>
double sumOctaves(double x, double y, double z, int octaves, Octave octave) {
    double sum = 0.0, total = 0.0, amplitude = 1.0;
    for (int k = 0; k < octaves; ++k) {
        sum += amplitude * octave(k, x, y, z);
        total += amplitude;
        amplitude *= 0.5;
        x *= 2.0;
        y *= 2.0;
        z *= 2.0;
    }
    return sum / total;
}

}  // namespace

double fractalNoise(double x, double y, double z, int octaves) {
    return sumOctaves(x, y, z, octaves, [](int, double x, double y, double z) { return valueNoise(x, y, z); });
}

double cachedFractalNoise(double x, double y, double z, int octaves, NoiseCellCache* cache) {
    return sumOctaves(x, y, z, octaves, [cache](int k, double x, double y, double z) {
        Cell cell;
        locateCell(x, y, z, cell);
        NoiseCellCache& entry = cache[k];
        if (entry.generation != noiseTableGeneration || entry.whole[0] != cell.whole[0] ||
            entry.whole[1] != cell.whole[1] || entry.whole[2] != cell.whole[2]) {
            hashCell(cell, entry.corner);
            entry.whole[0] = cell.whole[0];
            entry.whole[1] = cell.whole[1];
            entry.whole[2] = cell.whole[2];
            entry.generation = noiseTableGeneration;
        }
        return interpolate(entry.corner, cell);
    });
}
