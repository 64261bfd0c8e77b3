#include "render/fast_math.h"

#include <limits>

namespace skymath {
namespace detail {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// |a| is a whole number. Below 2^52 the rounding shift keeps exactly the whole numbers.
bool isWhole(double a) { return a >= 0x1p52 || (a + 0x1p52) - 0x1p52 == a; }

// |a| is an odd whole number; from 2^53 on every double is even.
bool isOdd(double a) { return a < 0x1p53 && isWhole(a) && !isWhole(a * 0.5); }

// |x|^y for finite x != 0 and finite y != 0.
double powMagnitude(double x, double y) {
    x = magnitude(x);
    if (magnitude(y) < powFastLimit) return skymath::own::pow(x, y);
    // |ln x| is at least 1e-16 for any x != 1, so |y ln x| is far beyond the double range.
    if (x == 1.0) return 1.0;
    return (x > 1.0) == (y > 0.0) ? infinity : 0.0;
}

}  // namespace

double expEdge(double hi, double lo) {
    if (hi != hi) return hi + hi;
    if (hi > 710.0) return infinity;
    if (hi < -746.0) return 0.0;
    double kd = (hi * inverseLn2 + roundingShift) - roundingShift;
    int k = static_cast<int>(kd);
    double r = (hi - kd * ln2High) + (lo - kd * ln2Low);
    // 2^k may not be a normal double; two halves are, and the first product is exact.
    int k1 = k / 2;
    return expPolynomial(r) * powerOfTwo(k1) * powerOfTwo(k - k1);
}

double powEdge(double x, double y) {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (x != x || y != y) return x + y;
    const double ay = magnitude(y), ax = magnitude(x);
    if (ay == infinity) {
        if (ax == 1.0) return 1.0;  // (−1)^±inf
        return (ax > 1.0) == (y > 0.0) ? infinity : 0.0;
    }
    const bool odd = isOdd(ay);
    if (x == 0.0) {
        if (y > 0.0) return odd ? x : 0.0;
        return odd ? 1.0 / x : infinity;  // 1 / −0 is −inf
    }
    if (ax == infinity) {
        double r = y > 0.0 ? infinity : 0.0;
        return x < 0.0 && odd ? -r : r;
    }
    if (x < 0.0) {
        if (!isWhole(ay)) return std::numeric_limits<double>::quiet_NaN();
        double r = powMagnitude(x, y);
        return odd ? -r : r;
    }
    return powMagnitude(x, y);
}

const Split logOfCentres[23] = {
    {-0x1.522ae0738a3d8p-2, 0x1.8f7e9b38a6979p-57},  // ln 23/32
    {-0x1.269621134db92p-2, -0x1.e0efadd9db02bp-56},  // ln 24/32
    {-0x1.f991c6cb3b379p-3, -0x1.f665066f980a2p-57},  // ln 25/32
    {-0x1.a93ed3c8ad9e3p-3, -0x1.bcafa9de97203p-57},  // ln 26/32
    {-0x1.5bf406b543db2p-3, 0x1.1f5b44c0df7e7p-61},  // ln 27/32
    {-0x1.1178e8227e47cp-3, 0x1.0e63a5f01c691p-58},  // ln 28/32
    {-0x1.9335e5d594989p-4, 0x1.478a85704ccb7p-58},  // ln 29/32
    {-0x1.08598b59e3a07p-4, 0x1.dd7009902bf32p-58},  // ln 30/32
    {-0x1.0415d89e74444p-5, -0x1.c05cf1d753622p-59},  // ln 31/32
    {0x0.0p+0, 0x0.0p+0},  // ln 32/32
    {0x1.f829b0e783300p-6, 0x1.33e3f04f1ef23p-60},  // ln 33/32
    {0x1.f0a30c01162a6p-5, 0x1.85f325c5bbacdp-59},  // ln 34/32
    {0x1.6f0d28ae56b4cp-4, -0x1.906d99184b992p-58},  // ln 35/32
    {0x1.e27076e2af2e6p-4, -0x1.61578001e0162p-60},  // ln 36/32
    {0x1.29552f81ff523p-3, 0x1.301771c407dbfp-57},  // ln 37/32
    {0x1.5ff3070a793d4p-3, -0x1.bc60efafc6f6ep-58},  // ln 38/32
    {0x1.9525a9cf456b4p-3, 0x1.d904c1d4e2e26p-57},  // ln 39/32
    {0x1.c8ff7c79a9a22p-3, -0x1.4f689f8434012p-57},  // ln 40/32
    {0x1.fb9186d5e3e2bp-3, -0x1.caaae64f21acbp-57},  // ln 41/32
    {0x1.1675cababa60ep-2, 0x1.ce63eab883717p-61},  // ln 42/32
    {0x1.2e8e2bae11d31p-2, -0x1.8f4cdb95ebdf9p-56},  // ln 43/32
    {0x1.4618bc21c5ec2p-2, 0x1.f42decdeccf1dp-56},  // ln 44/32
    {0x1.5d1bdbf5809cap-2, 0x1.4236383dc7fe1p-56},  // ln 45/32
};

// atan(i/8) and π/2 − atan(i/8), i = 0..8, each the nearest double plus the nearest double to
// the rest.
const Split atanOfEighths[9] = {
    {0.0, 0.0},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

const Split complementOfEighths[9] = {
    {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54},
    {0x1.7249faa996a21p+0, 0x1.a8cc1e7480c68p-54},
    {0x1.5368c951e9cfdp+0, -0x1.96f47948a99f1p-54},
    {0x1.3647503caf55cp+0, 0x1.17e21d9a42c9ap-55},
    {0x1.1b6e192ebbe44p+0, 0x1.b1b466a88828ep-54},
    {0x1.031f57e54adbep+0, 0x1.338b4259c0270p-54},
    {0x1.dac670561bb4fp-1, 0x1.a2b7f222f65e2p-55},
    {0x1.b434ee31013fdp-1, -0x1.0520d0701d877p-55},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

}  // namespace detail
}  // namespace skymath
