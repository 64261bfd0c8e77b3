#include "render/fast_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// The larger of the worst errors seen, in units in the last place of the reference, which is
// the std:: function in long double and so several bits better than any double result.
struct UlpTracker {
    double worst = 0.0;
    double worstAt = 0.0, worstAt2 = 0.0;

    void record(double got, long double reference, double at, double at2 = 0.0) {
        double error = ulpError(got, reference);
        if (!(error <= worst)) {
            worst = error;
            worstAt = at;
            worstAt2 = at2;
        }
    }

    static double ulpError(double got, long double reference) {
        double rounded = static_cast<double>(reference);
        if (std::isinf(rounded) || std::isinf(got)) return got == rounded ? 0.0 : inf;
        int exponent;
        std::frexp(rounded, &exponent);
        // Below the normal range one unit is the smallest subnormal.
        double ulp = std::fabs(rounded) < DBL_MIN ? std::ldexp(1.0, -1074) : std::ldexp(1.0, exponent - 53);
        return static_cast<double>(std::fabs(static_cast<long double>(got) - reference) / ulp);
    }
};

std::ostream& operator<<(std::ostream& out, const UlpTracker& t) {
    return out << t.worst << " ulp at (" << t.worstAt << ", " << t.worstAt2 << ")";
}

constexpr double maxUlp = 2.0;

// ---- exp -----------------------------------------------------------------------------------

TEST(FastMathExp, StaysWithinAFewUlpOverTheWholeRange) {
    struct Domain {
        const char* name;
        double low, high;
        int count;
    };
    // Cloud transmittance and its blends take e^(−tau/E) with E down to the grazing rays, so
    // the deep negative range matters as much as the small one.
    const Domain domains[] = {
        {"transmittance", -50.0, 0.0, 400000},
        {"small", -1.0, 1.0, 200000},
        {"whole range, subnormal results included", -745.0, 709.78, 400000},
        {"tiny", -1e-9, 1e-9, 20000},
    };
    for (const Domain& d : domains) {
        UlpTracker t;
        double previous = -inf;
        bool monotonic = true;
        for (int i = 0; i <= d.count; ++i) {
            double x = d.low + (d.high - d.low) * i / d.count;
            double got = skymath::own::exp(x);
            t.record(got, std::exp(static_cast<long double>(x)), x);
            if (got < previous) monotonic = false;
            previous = got;
        }
        EXPECT_LE(t.worst, maxUlp) << d.name << ": " << t;
        EXPECT_TRUE(monotonic) << d.name;
        std::printf("[ ulp      ] exp %-40s %.3f\n", d.name, t.worst);
    }
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> broad(-746.0, 710.0);
    UlpTracker t;
    for (int i = 0; i < 300000; ++i) {
        double x = broad(random);
        t.record(skymath::own::exp(x), std::exp(static_cast<long double>(x)), x);
    }
    EXPECT_LE(t.worst, maxUlp) << "random: " << t;
    std::printf("[ ulp      ] exp %-40s %.3f\n", "random", t.worst);
}

TEST(FastMathExp, MeetsTheLibraryAtTheEdges) {
    struct Case {
        double x, expected;
    };
    const Case cases[] = {
        {0.0, 1.0},
        {-0.0, 1.0},
        {-inf, 0.0},
        {inf, inf},
        {709.79, inf},   // overflow
        {1e300, inf},
        {-746.0, 0.0},   // underflow below half the smallest subnormal
        {-1e300, 0.0},
        {-745.0, std::exp(-745.0)},  // the smallest subnormal
        {-740.0, std::exp(-740.0)},
        {709.782712893384, std::exp(709.782712893384)},  // just below DBL_MAX
    };
    for (const Case& c : cases) {
        double got = skymath::own::exp(c.x);
        EXPECT_LE(UlpTracker::ulpError(got, std::exp(static_cast<long double>(c.x))), maxUlp) << c.x;
        if (std::isinf(c.expected) || c.expected == 0.0 || c.expected == 1.0) {
            EXPECT_EQ(got, c.expected) << c.x;
        }
    }
    EXPECT_TRUE(std::isnan(skymath::own::exp(nan)));
}

// ---- pow -----------------------------------------------------------------------------------

TEST(FastMathPow, StaysWithinAFewUlpOnTheRenderersPowers) {
    // The sky's bent horizon and glows, the sun's reddening, the cloud's horizon blend and
    // forward lobe: bases in [0, 2] to fixed powers, and densities to a coverage exponent.
    const double fixedPowers[] = {3.0, 4.0, 8.0, 10.0, 20.0, 60.0, 200.0};
    for (double y : fixedPowers) {
        UlpTracker t;
        double previous = 0.0;
        bool monotonic = true;
        const int count = 200000;
        for (int i = 1; i <= count; ++i) {
            double x = 2.0 * i / count;
            double got = skymath::own::pow(x, y);
            t.record(got, std::pow(static_cast<long double>(x), static_cast<long double>(y)), x, y);
            if (got < previous) monotonic = false;
            previous = got;
        }
        EXPECT_LE(t.worst, maxUlp) << t;
        EXPECT_TRUE(monotonic) << "y = " << y;
        std::printf("[ ulp      ] pow x in (0, 2], y = %-5g %.3f\n", y, t.worst);
    }
    UlpTracker coverage;
    for (int i = 0; i <= 500; ++i) {
        double y = 1.0 + 5.0 * i / 500;
        for (int j = 0; j <= 1000; ++j) {
            double x = j / 1000.0;
            coverage.record(skymath::own::pow(x, y),
                            std::pow(static_cast<long double>(x), static_cast<long double>(y)), x, y);
        }
    }
    EXPECT_LE(coverage.worst, maxUlp) << coverage;
    std::printf("[ ulp      ] pow x in [0, 1], y in [1, 6]       %.3f\n", coverage.worst);
}

TEST(FastMathPow, StaysWithinAFewUlpOnRandomArguments) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-1000.0, 1000.0), unit(0.0, 1.0);
    struct Domain {
        const char* name;
        double maxY;  // |y| at most this, the result kept inside the double range
    };
    const Domain domains[] = {{"|y| <= 200", 200.0}, {"any y", 1e300}};
    for (const Domain& d : domains) {
        UlpTracker t;
        for (int i = 0; i < 300000; ++i) {
            double x = std::exp2(exponent(random) * unit(random));
            double logX = std::log(x);
            if (logX == 0.0) continue;
            // A target y ln x across the whole range of results, subnormal ones included.
            double y = (-744.0 + 1453.0 * unit(random)) / logX;
            if (std::fabs(y) > d.maxY) y = std::copysign(d.maxY * unit(random), y);
            if (i % 4 == 0) y = std::nearbyint(y);  // integer powers are the common case
            // mingw's long double pow loses hundreds of ulp for large |y|; its exp and log do
            // not, and in 64 bits they leave at most a third of an ulp here.
            long double reference =
                std::exp(static_cast<long double>(y) * std::log(static_cast<long double>(x)));
            t.record(skymath::own::pow(x, y), reference, x, y);
        }
        EXPECT_LE(t.worst, maxUlp) << d.name << ": " << t;
        std::printf("[ ulp      ] pow random, %-30s %.3f\n", d.name, t.worst);
    }
}

TEST(FastMathPow, FollowsTheCLibraryInSpecialCases) {
    struct Case {
        double x, y, expected;
    };
    const double minSub = std::numeric_limits<double>::denorm_min();
    const Case cases[] = {
        {nan, 0.0, 1.0},        // x^0 is 1 for any x
        {-inf, -0.0, 1.0},
        {1.0, nan, 1.0},        // 1^y is 1 for any y
        {1.0, inf, 1.0},
        {-1.0, inf, 1.0},       // (−1)^±inf
        {-1.0, -inf, 1.0},
        {nan, 2.0, nan},
        {2.0, nan, nan},
        {0.0, 3.0, 0.0},        // zero bases
        {-0.0, 3.0, -0.0},
        {-0.0, 2.5, 0.0},
        {0.0, -2.0, inf},
        {-0.0, -3.0, -inf},
        {-0.0, -2.5, inf},
        {0.0, -inf, inf},
        {0.5, inf, 0.0},        // infinite powers
        {0.5, -inf, inf},
        {2.0, inf, inf},
        {2.0, -inf, 0.0},
        {-2.0, inf, inf},
        {inf, 0.5, inf},        // infinite bases
        {inf, -0.5, 0.0},
        {-inf, 3.0, -inf},
        {-inf, 2.0, inf},
        {-inf, -3.0, -0.0},
        {-inf, -2.0, 0.0},
        {-2.0, 3.0, -8.0},      // negative bases: integer powers keep their sign
        {-2.0, 2.0, 4.0},
        {-0.5, -3.0, -8.0},
        {-2.0, 0x1p53, inf},    // from 2^53 every double is even
        {-1.0, 0x1p52 + 1.0, -1.0},
        {-2.0, 0.5, nan},       // and others have no real power
        {-1.0, 1e-300, nan},
        {2.0, 1024.0, inf},     // out of range results
        {2.0, -1075.0, 0.0},
        {2.0, -1074.0, minSub},
        {2.0, -1023.0, 0x1p-1023},
        {2.0, 1023.0, 0x1p1023},
        {1.0000001, 1e301, inf},  // |y| beyond the two-part product
        {1.0000001, -1e301, 0.0},
        {0.9999999, 1e301, 0.0},
        {minSub, 0.5, std::sqrt(minSub)},  // subnormal base
        {4.0, 0.5, 2.0},
        {10.0, 2.0, 100.0},
    };
    for (const Case& c : cases) {
        double got = skymath::own::pow(c.x, c.y);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << c.x << " ^ " << c.y << " = " << got;
        } else {
            EXPECT_EQ(got, c.expected) << c.x << " ^ " << c.y;
            EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << c.x << " ^ " << c.y;
        }
    }
}

// ---- atan ----------------------------------------------------------------------------------

TEST(FastMathAtan, StaysWithinAFewUlpEverywhere) {
    UlpTracker sweep;
    double previous = -inf;
    bool monotonic = true;
    const int count = 1000000;
    // Haze and fog take it of scaled heights, which run over a few hundred either way.
    for (int i = 0; i <= count; ++i) {
        double x = -300.0 + 600.0 * i / count;
        double got = skymath::own::atan(x);
        sweep.record(got, std::atan(static_cast<long double>(x)), x);
        if (got < previous) monotonic = false;
        previous = got;
    }
    EXPECT_LE(sweep.worst, maxUlp) << sweep;
    EXPECT_TRUE(monotonic);
    std::printf("[ ulp      ] atan x in [-300, 300]              %.3f\n", sweep.worst);

    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-1074.0, 1023.0);
    UlpTracker broad;
    for (int i = 0; i < 300000; ++i) {
        double x = std::exp2(exponent(random)) * (i % 2 ? -1.0 : 1.0);
        broad.record(skymath::own::atan(x), std::atan(static_cast<long double>(x)), x);
    }
    EXPECT_LE(broad.worst, maxUlp) << broad;
    std::printf("[ ulp      ] atan random magnitudes             %.3f\n", broad.worst);
}

TEST(FastMathAtan, IsOddAndMeetsTheLibraryAtTheEdges) {
    const double halfPi = 1.5707963267948966;
    struct Case {
        double x, expected;
    };
    const Case cases[] = {
        {0.0, 0.0}, {-0.0, -0.0}, {inf, halfPi}, {-inf, -halfPi}, {1e300, halfPi},
        {1.0, 0.7853981633974483}, {-1.0, -0.7853981633974483}, {1e-300, 1e-300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skymath::own::atan(c.x), c.expected) << c.x;
        EXPECT_EQ(std::signbit(skymath::own::atan(c.x)), std::signbit(c.expected)) << c.x;
    }
    EXPECT_TRUE(std::isnan(skymath::own::atan(nan)));
    for (double x : {1e-5, 0.1, 0.2679, 0.5, 0.9999, 1.0001, 3.0, 17.5, 1e8})
        EXPECT_EQ(skymath::own::atan(-x), -skymath::own::atan(x)) << x;
}

// ---- one result in both builds ---------------------------------------------------------

// The point of these functions: the plug-in and the CLI compute the same bits. The inputs are
// made without any library function and the outputs folded into one number, which must be the
// same natively and under Wine.
TEST(FastMath, GivesTheSameBitsInEveryBuild) {
    uint64_t fold = 1469598103934665603ull;
    auto add = [&fold](double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        fold = (fold ^ bits) * 1099511628211ull;
    };
    uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) * 0x1p-53;  // [0, 1)
    };
    for (int i = 0; i < 100000; ++i) {
        double u = next(), v = next();
        add(skymath::own::exp(-750.0 + 1460.0 * u));
        add(skymath::own::pow(2.0 * u, 1.0 + 199.0 * v));
        add(skymath::own::pow(u * 1e6, -50.0 * v));
        add(skymath::own::atan((u - 0.5) * 600.0));
    }
    EXPECT_EQ(fold, 14939468824755511809ull);
}

}  // namespace
