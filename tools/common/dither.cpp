#include "dither.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int bayerSide = 8;
constexpr int blueSide = 64;
constexpr int blueCells = blueSide * blueSide;

// Bayer ranks by doubling: each quadrant of the next size is 4 × the last plus 0, 2, 3 or 1.
std::array<uint8_t, bayerSide * bayerSide> bayerRanks() {
    std::array<uint8_t, bayerSide * bayerSide> ranks{};
    for (int side = 1; side < bayerSide; side *= 2)
        for (int y = side * 2 - 1; y >= 0; --y)
            for (int x = side * 2 - 1; x >= 0; --x) {
                static const uint8_t quadrant[2][2] = {{0, 2}, {3, 1}};
                ranks[y * bayerSide + x] =
                    uint8_t(4 * ranks[(y % side) * bayerSide + x % side] + quadrant[y / side][x / side]);
            }
    return ranks;
}

// Void and cluster on a torus: points repel through a Gaussian of their distance, ranks are
// handed out by taking the most crowded point away (downwards) and filling the emptiest place
// (upwards), so every prefix of the ranks is evenly spread.
class VoidAndCluster {
public:
    VoidAndCluster() : energy_(blueCells, 0.0), on_(blueCells, false) {
        constexpr double sigma = 1.5;
        for (int dy = 0; dy < blueSide; ++dy)
            for (int dx = 0; dx < blueSide; ++dx) {
                const int wx = std::min(dx, blueSide - dx), wy = std::min(dy, blueSide - dy);
                kernel_[dy * blueSide + dx] = std::exp(-(wx * wx + wy * wy) / (2.0 * sigma * sigma));
            }
    }

    std::vector<uint16_t> ranks() {
        // A tenth of the cells from a fixed sequence, then relaxed until the most crowded point
        // is itself the emptiest place
        // (which a few hundred rounds reach; the bound only guards against a cycle).
        uint32_t state = 12345u;
        for (int placed = 0; placed < blueCells / 10;) {
            state = state * 1664525u + 1013904223u;
            const int cell = int(state >> 20) % blueCells;
            if (!on_[cell]) {
                set(cell, true);
                ++placed;
            }
        }
        for (int round = 0; round < blueCells; ++round) {
            const int crowded = extreme(true);
            set(crowded, false);
            const int empty = extreme(false);
            set(empty, true);
            if (empty == crowded) break;
        }
        const std::vector<double> startEnergy = energy_;
        const std::vector<bool> startOn = on_;
        int ones = blueCells / 10;

        std::vector<uint16_t> rank(blueCells, 0);
        for (int r = ones - 1; r >= 0; --r) {
            const int cell = extreme(true);
            set(cell, false);
            rank[cell] = uint16_t(r);
        }
        energy_ = startEnergy;
        on_ = startOn;
        for (int r = ones; r < blueCells; ++r) {
            const int cell = extreme(false);
            set(cell, true);
            rank[cell] = uint16_t(r);
        }
        return rank;
    }

private:
    void set(int cell, bool on) {
        on_[cell] = on;
        const double sign = on ? 1.0 : -1.0;
        const int cx = cell % blueSide, cy = cell / blueSide;
        for (int y = 0; y < blueSide; ++y)
            for (int x = 0; x < blueSide; ++x)
                energy_[y * blueSide + x] +=
                    sign * kernel_[((y - cy) & (blueSide - 1)) * blueSide + ((x - cx) & (blueSide - 1))];
    }

    // The set point of most energy (crowded) or the free cell of least.
    int extreme(bool crowded) const {
        int best = -1;
        for (int cell = 0; cell < blueCells; ++cell) {
            if (on_[cell] != crowded) continue;
            if (best < 0 || (crowded ? energy_[cell] > energy_[best] : energy_[cell] < energy_[best])) best = cell;
        }
        return best;
    }

    std::array<double, blueCells> kernel_;
    std::vector<double> energy_;
    std::vector<bool> on_;
};

}  // namespace

bool parseDitherKind(const std::string& name, DitherKind& kind) {
    if (name == "ordered") kind = DitherKind::ordered;
    else if (name == "blue-noise") kind = DitherKind::blueNoise;
    else return false;
    return true;
}

double ditherThreshold(DitherKind kind, int32_t x, int32_t y) {
    switch (kind) {
    case DitherKind::none:
        return 0.0;
    case DitherKind::ordered: {
        static const std::array<uint8_t, bayerSide * bayerSide> ranks = bayerRanks();
        return (ranks[(y & (bayerSide - 1)) * bayerSide + (x & (bayerSide - 1))] + 0.5) / (bayerSide * bayerSide);
    }
    case DitherKind::blueNoise: {
        static const std::vector<uint16_t> ranks = VoidAndCluster().ranks();
        return (ranks[(y & (blueSide - 1)) * blueSide + (x & (blueSide - 1))] + 0.5) / blueCells;
    }
    }
    return 0.0;
}
