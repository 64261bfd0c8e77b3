#include "render/noise.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The shuffle as the formulas read, to check the module's table against.
std::vector<uint16_t> referencePermutation(uint32_t seed) {
    std::vector<uint16_t> table(65536);
    for (int i = 0; i < 65536; ++i) table[i] = static_cast<uint16_t>(i);
    for (int i = 0; i < 65536; ++i) {
        seed = seed * 1103515245u + 12345u;
        std::swap(table[i], table[seed & 0xFFFF]);
    }
    return table;
}

// valueNoise written plainly: eight independent twelve-lookup chains.
double plainValueNoise(double x, double y, double z) {
    double X = x + 10000, Y = y + 10000, Z = z + 10000;
    int32_t ix = static_cast<int32_t>(X), iy = static_cast<int32_t>(Y), iz = static_cast<int32_t>(Z);
    double fx = X - ix, fy = Y - iy, fz = Z - iz;
    double v[2][2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c)
                v[a][b][c] = latticeHash(static_cast<uint32_t>(ix) + a, static_cast<uint32_t>(iy) + b,
                                         static_cast<uint32_t>(iz) + c);
    double x00 = v[0][0][0] + fx * (v[1][0][0] - v[0][0][0]);
    double x10 = v[0][1][0] + fx * (v[1][1][0] - v[0][1][0]);
    double x01 = v[0][0][1] + fx * (v[1][0][1] - v[0][0][1]);
    double x11 = v[0][1][1] + fx * (v[1][1][1] - v[0][1][1]);
    double y0 = x00 + fy * (x10 - x00);
    double y1 = x01 + fy * (x11 - x01);
    return (y0 + fz * (y1 - y0)) * (1.0 / 65536.0);
}

double plainFractalNoise(double x, double y, double z, int octaves) {
    double sum = 0, total = 0, amplitude = 1;
    for (int k = 0; k < octaves; ++k) {
        sum += amplitude * plainValueNoise(x, y, z);
        total += amplitude;
        amplitude *= 0.5;
        x *= 2;
        y *= 2;
        z *= 2;
    }
    return sum / total;
}

// Points spread over the renderer's range, plus the places where a lattice coordinate carries
// into its high 16 bits (shifted coordinate 65535 → 65536) and a negative shifted coordinate.
std::vector<std::array<double, 3>> samplePoints() {
    std::vector<std::array<double, 3>> points = {
        {55535.25, 0.5, 0.5},    {0.5, 55535.75, 0.5},   {0.5, 0.5, 55535.5},
        {55535.9, 55535.1, 55535.5}, {-10000.5, 3.25, 7.0}, {-12345.6, -20000.1, 0.0},
        {0.0, 0.0, 0.0},         {1e6 + 0.3, -3e5, 42.0},
    };
    uint32_t s = 99;
    for (int i = 0; i < 2000; ++i) {
        std::array<double, 3> p;
        for (double& c : p) {
            s = s * 1664525u + 1013904223u;
            c = (static_cast<int32_t>(s) >> 8) * 1e-3;
        }
        points.push_back(p);
    }
    return points;
}

class NoiseTest : public ::testing::Test {
protected:
    void SetUp() override { buildNoisePermutation(4567897); }
};

}  // namespace

TEST(NoisePermutation, MatchesTheShuffleForSeedZero) {
    // The first generator value for seed 0 is 12345: entries 0 and 12345 are swapped first.
    buildNoisePermutation(0);
    std::vector<uint16_t> expected = referencePermutation(0);
    EXPECT_EQ(0, std::memcmp(expected.data(), noisePermutation, 65536 * sizeof(uint16_t)));
}

TEST(NoisePermutation, IsAPermutationRepeatedInTheUpperHalf) {
    buildNoisePermutation(4567897);
    std::vector<int> seen(65536, 0);
    for (int i = 0; i < 65536; ++i) ++seen[noisePermutation[i]];
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(seen[i], 1) << "value " << i;
    EXPECT_EQ(0, std::memcmp(noisePermutation, noisePermutation + 65536, 65536 * sizeof(uint16_t)));
}

TEST(NoisePermutation, SeedsThatAgreeInTheirLow16BitsGiveTheSameTable) {
    buildNoisePermutation(4567897);  // 0x45B359
    std::vector<uint16_t> defaultSeed(noisePermutation, noisePermutation + noiseTableSize);
    buildNoisePermutation(45913);  // 0xB359
    EXPECT_EQ(0, std::memcmp(defaultSeed.data(), noisePermutation, sizeof(noisePermutation)));
    buildNoisePermutation(45914);
    EXPECT_NE(0, std::memcmp(defaultSeed.data(), noisePermutation, sizeof(noisePermutation)));
}

TEST_F(NoiseTest, LatticePointReturnsCornerValue) {
    struct Case {
        double x, y, z;
    };
    const Case cases[] = {{0, 0, 0}, {1, 2, 3}, {-5, 17, 100}, {55535, 55535, 55535}, {-9999, 0, 1}};
    for (const Case& c : cases) {
        uint16_t corner = latticeHash(static_cast<uint32_t>(c.x + 10000),
                                      static_cast<uint32_t>(c.y + 10000),
                                      static_cast<uint32_t>(c.z + 10000));
        EXPECT_EQ(valueNoise(c.x, c.y, c.z), corner / 65536.0) << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST_F(NoiseTest, SharedPrefixHashingGivesThePlainFormulasBitForBit) {
    // Another seed after the fixture's: the lookup pairs must follow every rebuild of the table.
    for (int32_t seed : {4567897, 1}) {
        buildNoisePermutation(seed);
        for (const auto& p : samplePoints()) {
            ASSERT_EQ(valueNoise(p[0], p[1], p[2]), plainValueNoise(p[0], p[1], p[2]))
                << "seed " << seed << " at " << p[0] << ", " << p[1] << ", " << p[2];
            ASSERT_EQ(fractalNoise(p[0], p[1], p[2], 4), plainFractalNoise(p[0], p[1], p[2], 4))
                << "seed " << seed << " at " << p[0] << ", " << p[1] << ", " << p[2];
        }
        EXPECT_EQ(fractalNoise(0.3, 0.7, 0.1, 6), plainFractalNoise(0.3, 0.7, 0.1, 6));
    }
}

TEST_F(NoiseTest, FourOctavesStayInTheUnitInterval) {
    for (const auto& p : samplePoints()) {
        // The fourth octave samples at 8 × the point, which must stay above -10000 too.
        if (p[0] < -1250 || p[1] < -1250 || p[2] < -1250) continue;
        double n = fractalNoise(p[0], p[1], p[2], 4);
        ASSERT_GE(n, 0.0);
        ASSERT_LT(n, 1.0);
    }
}

TEST_F(NoiseTest, CachedCellsGiveTheUncachedValuesAcrossATableRebuild) {
    NoiseCellCache cache[4] = {};
    // A path of nearby points, as neighbouring pixels give, revisiting cells.
    for (int i = 0; i < 3000; ++i) {
        double x = 12.3 + i * 0.0007, y = 4.5 - i * 0.0003, z = 0.25;
        ASSERT_EQ(cachedFractalNoise(x, y, z, 4, cache), fractalNoise(x, y, z, 4)) << i;
    }
    buildNoisePermutation(1);  // same cells, new table: the cache must not answer
    EXPECT_EQ(cachedFractalNoise(12.3, 4.5, 0.25, 4, cache), fractalNoise(12.3, 4.5, 0.25, 4));
    EXPECT_EQ(cachedFractalNoise(13.3, 3.5, 0.25, 4, cache), fractalNoise(13.3, 3.5, 0.25, 4));
}

TEST_F(NoiseTest, HugeAndNaNCoordinatesStayInsideTheTable) {
    // Settings are never validated, so the noise must cope with anything the cloud maths makes.
    const double awkward[] = {1e300, -1e300, INFINITY, -INFINITY, NAN, 3e9};
    for (double v : awkward) {
        // Any value will do; what matters is that no lookup leaves the table.
        double n = fractalNoise(v, 0.5, v, 4);
        NoiseCellCache cache[4] = {};
        double cached = cachedFractalNoise(v, 0.5, v, 4, cache);
        if (!std::isnan(n)) {
            EXPECT_EQ(cached, n);
        }
    }
}
