#include "render/fast_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
const double minSub = std::numeric_limits<double>::denorm_min();
const double halfPi = 1.5707963267948966, pi = 3.141592653589793;

// The accuracy sweeps measure against the C library in long double: glibc's x86-64 long double
// functions are within an ulp of 64 bits, 2^-11 of a double's ulp. mingw's are not (x87 fsin
// and a pow that loses hundreds of ulp), so the cross tree checks the special cases and the
// bits below, not accuracy.
#if defined(_WIN32)
#define SKIP_WITHOUT_REFERENCE() GTEST_SKIP() << "no accurate long double library in this build"
#else
#define SKIP_WITHOUT_REFERENCE() (void)0
#endif

// Arguments per sweep domain; AURELIND_MATHS_SWEEP=N multiplies them for a longer run.
long sweepCount(long base) {
    const char* scale = std::getenv("AURELIND_MATHS_SWEEP");
    const long factor = scale ? std::atol(scale) : 1;
    return base * (factor > 0 ? factor : 1);
}

// The worst error seen, in units in the last place of the reference rounded to double.
struct UlpMeter {
    double worst = 0.0;
    double worstAt = 0.0, worstAt2 = 0.0;
    long count = 0;

    void record(double got, long double reference, double at, double at2 = 0.0) {
        ++count;
        const double error = ulpError(got, reference);
        if (!(error <= worst)) {
            worst = error;
            worstAt = at;
            worstAt2 = at2;
        }
    }

    static double ulpError(double got, long double reference) {
        const double rounded = static_cast<double>(reference);
        if (std::isnan(rounded) || std::isnan(got)) return std::isnan(rounded) == std::isnan(got) ? 0.0 : inf;
        if (std::isinf(rounded) || std::isinf(got)) return got == rounded ? 0.0 : inf;
        int exponent;
        std::frexp(rounded, &exponent);
        // Below the normal range one unit is the smallest subnormal.
        const double ulp = std::fabs(rounded) < DBL_MIN ? minSub : std::ldexp(1.0, exponent - 53);
        return static_cast<double>(std::fabs(static_cast<long double>(got) - reference) / ulp);
    }
};

std::ostream& operator<<(std::ostream& out, const UlpMeter& m) {
    return out << m.worst << " ulp at (" << m.worstAt << ", " << m.worstAt2 << ") over " << m.count;
}

// Every result within one ulp of the exact one.
constexpr double maxUlp = 1.0;

using Unary = double (*)(double);
using Reference = long double (*)(long double);

// A stretch of arguments: uniform in value, or in magnitude (log scale) with both signs.
// fromOne: ±(1 − a magnitude), the arguments just inside ±1.
enum class Scale { linear, log, fromOne };
struct Domain {
    const char* name;
    double low, high;
    Scale scale;
    long count;
};

double draw(const Domain& d, std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (d.scale == Scale::linear) return d.low + (d.high - d.low) * unit(random);
    const double magnitude = std::exp2(d.low + (d.high - d.low) * unit(random));
    const double x = d.scale == Scale::fromOne ? 1.0 - magnitude : magnitude;
    return random() & 1 ? -x : x;
}

struct UnaryCase {
    const char* function;
    Unary f;
    Reference reference;
    std::vector<Domain> domains;
};

// exp over the whole range and where the renderer uses it (cloud transmittance e^(−τ/E) down to
// grazing rays); atan of the haze's scaled heights and of any magnitude; sin and cos of the
// camera's and panorama's angles, of layer rotations, and of huge angles (1e34 and beyond),
// which take the long reduction.
const UnaryCase unaryCases[] = {
    {"exp", [](double x) { return skymath::exp(x); }, [](long double x) { return std::exp(x); },
     {{"whole range, subnormal results included", -746.0, 710.0, Scale::linear, 4000000},
      {"transmittance", -50.0, 0.0, Scale::linear, 2000000},
      {"small", -1.0, 1.0, Scale::linear, 2000000},
      {"tiny magnitudes", -1074.0, -10.0, Scale::log, 1000000},
      {"near overflow and underflow", 700.0, 710.0, Scale::linear, 500000},
      {"near underflow", -746.0, -700.0, Scale::linear, 500000}}},
    {"atan", [](double x) { return skymath::atan(x); }, [](long double x) { return std::atan(x); },
     {{"scaled heights", -300.0, 300.0, Scale::linear, 4000000},
      {"table range", -64.0, 64.0, Scale::linear, 2000000},
      {"any magnitude", -1074.0, 1024.0, Scale::log, 4000000}}},
    {"sin", [](double x) { return skymath::sin(x); }, [](long double x) { return std::sin(x); },
     {{"angles of a turn", -7.0, 7.0, Scale::linear, 4000000},
      {"below 2^11", -2048.0, 2048.0, Scale::linear, 2000000},
      {"any magnitude", -1074.0, 1024.0, Scale::log, 2000000},
      {"huge", 11.0, 1024.0, Scale::log, 1000000}}},
    {"cos", [](double x) { return skymath::cos(x); }, [](long double x) { return std::cos(x); },
     {{"angles of a turn", -7.0, 7.0, Scale::linear, 4000000},
      {"below 2^11", -2048.0, 2048.0, Scale::linear, 2000000},
      {"any magnitude", -1074.0, 1024.0, Scale::log, 2000000},
      {"huge", 11.0, 1024.0, Scale::log, 1000000}}},
    {"acos", [](double x) { return skymath::acos(x); }, [](long double x) { return std::acos(x); },
     {{"[-1, 1]", -1.0, 1.0, Scale::linear, 4000000},
      {"near 0", -60.0, 0.0, Scale::log, 1000000},
      {"near ±1", -53.0, -1.0, Scale::fromOne, 1000000}}},
};

class UnaryAccuracy : public testing::TestWithParam<UnaryCase> {};

TEST_P(UnaryAccuracy, StaysWithinOneUlpOfTheExactResult) {
    SKIP_WITHOUT_REFERENCE();
    const UnaryCase& c = GetParam();
    std::mt19937_64 random(20240611);
    for (const Domain& d : c.domains) {
        UlpMeter meter;
        const long count = sweepCount(d.count);
        for (long i = 0; i < count; ++i) {
            const double x = draw(d, random);
            meter.record(c.f(x), c.reference(x), x);
        }
        EXPECT_LE(meter.worst, maxUlp) << c.function << ", " << d.name << ": " << meter;
        std::printf("[ ulp      ] %-5s %-42s %.3f over %ld\n", c.function, d.name, meter.worst, count);
    }
}

INSTANTIATE_TEST_SUITE_P(FastMath, UnaryAccuracy, testing::ValuesIn(unaryCases),
                         [](const testing::TestParamInfo<UnaryCase>& info) {
                             return std::string(info.param.function);
                         });

TEST(FastMathPow, StaysWithinOneUlpOfTheExactResult) {
    SKIP_WITHOUT_REFERENCE();
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto reference = [](double x, double y) {
        return std::pow(static_cast<long double>(x), static_cast<long double>(y));
    };
    // The renderer's powers: bases in [0, 2] to the fixed powers of the bent horizon, glows,
    // reddening, horizon blend and forward lobe, and densities to a coverage exponent in [1, 6].
    {
        UlpMeter meter;
        const double powers[] = {3.0, 4.0, 8.0, 10.0, 20.0, 60.0, 200.0};
        const long count = sweepCount(2000000);
        for (long i = 0; i < count; ++i) {
            const double x = 2.0 * unit(random), y = powers[i % 7];
            meter.record(skymath::pow(x, y), reference(x, y), x, y);
        }
        for (long i = 0; i < count; ++i) {
            const double x = unit(random), y = 1.0 + 5.0 * unit(random);
            meter.record(skymath::pow(x, y), reference(x, y), x, y);
        }
        EXPECT_LE(meter.worst, maxUlp) << "renderer's powers: " << meter;
        std::printf("[ ulp      ] pow   %-42s %.3f over %ld\n", "renderer's powers", meter.worst, meter.count);
    }
    // Any base, with y chosen so that y ln x covers the whole range of results, subnormal ones
    // included; a quarter of the powers whole, a quarter of the bases subnormal.
    {
        UlpMeter meter;
        const long count = sweepCount(3000000);
        for (long i = 0; i < count; ++i) {
            const double x = std::exp2((i % 4 == 1 ? -1074.0 : -1022.0) + 2046.0 * unit(random));
            const double logX = std::log(x);
            if (logX == 0.0) continue;
            double y = (-745.0 + 1455.0 * unit(random)) / logX;
            if (i % 4 == 0) y = std::nearbyint(y);
            meter.record(skymath::pow(x, y), reference(x, y), x, y);
        }
        EXPECT_LE(meter.worst, maxUlp) << "whole range: " << meter;
        std::printf("[ ulp      ] pow   %-42s %.3f over %ld\n", "whole range", meter.worst, meter.count);
    }
}

TEST(FastMathAtan2, StaysWithinOneUlpOfTheExactResult) {
    SKIP_WITHOUT_REFERENCE();
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0), exponent(-1074.0, 1023.0);
    UlpMeter unitSquare, anyScale;
    const long count = sweepCount(4000000);
    for (long i = 0; i < count; ++i) {
        // The moon disc's offsets: components of a unit vector.
        const double y = unit(random), x = unit(random);
        unitSquare.record(skymath::atan2(y, x), std::atan2(static_cast<long double>(y), static_cast<long double>(x)), y, x);
        const double b = std::copysign(std::exp2(exponent(random)), unit(random));
        const double a = std::copysign(std::exp2(exponent(random)), unit(random));
        anyScale.record(skymath::atan2(b, a), std::atan2(static_cast<long double>(b), static_cast<long double>(a)), b, a);
    }
    EXPECT_LE(unitSquare.worst, maxUlp) << unitSquare;
    EXPECT_LE(anyScale.worst, maxUlp) << anyScale;
    std::printf("[ ulp      ] atan2 %-42s %.3f over %ld\n", "unit square", unitSquare.worst, count);
    std::printf("[ ulp      ] atan2 %-42s %.3f over %ld\n", "any magnitudes", anyScale.worst, count);
}

// ---- C semantics at the edges, in both builds -----------------------------------------------

// expected: the exact result compared with its sign, NaN for any NaN; or, where the case is a
// hard one of the long reduction, the correctly rounded result, which the function may miss by
// one ulp.
struct UnaryEdge {
    const char* function;
    Unary f;
    double x, expected;
    bool withinAnUlp = false;
};

bool sameValue(double got, double expected) {
    if (std::isnan(expected)) return std::isnan(got);
    return got == expected && std::signbit(got) == std::signbit(expected);
}

bool withinAnUlpOf(double got, double expected) {
    return got == expected || got == std::nextafter(expected, inf) || got == std::nextafter(expected, -inf);
}

TEST(FastMath, FollowsTheCLibraryAtTheEdges) {
    const Unary exp = [](double x) { return skymath::exp(x); };
    const Unary atan = [](double x) { return skymath::atan(x); };
    const Unary sin = [](double x) { return skymath::sin(x); };
    const Unary cos = [](double x) { return skymath::cos(x); };
    const Unary acos = [](double x) { return skymath::acos(x); };
    const UnaryEdge cases[] = {
        {"exp", exp, 0.0, 1.0},
        {"exp", exp, -0.0, 1.0},
        {"exp", exp, -inf, 0.0},
        {"exp", exp, inf, inf},
        {"exp", exp, nan, nan},
        {"exp", exp, 709.79, inf},  // overflow
        {"exp", exp, 1e300, inf},
        {"exp", exp, -745.2, 0.0},  // below half the smallest subnormal
        {"exp", exp, -1e300, 0.0},
        {"exp", exp, -745.1, minSub},
        {"exp", exp, 0x1.62e42fefa39efp+9, 0x1.fffffffffff2ap+1023, true},  // just below DBL_MAX
        {"exp", exp, 1e-300, 1.0},
        {"atan", atan, 0.0, 0.0},
        {"atan", atan, -0.0, -0.0},
        {"atan", atan, inf, halfPi},
        {"atan", atan, -inf, -halfPi},
        {"atan", atan, 1e300, halfPi},
        {"atan", atan, 1.0, 0.7853981633974483},
        {"atan", atan, -1.0, -0.7853981633974483},
        {"atan", atan, 1e-300, 1e-300},
        {"atan", atan, -minSub, -minSub},
        {"atan", atan, nan, nan},
        {"sin", sin, 0.0, 0.0},
        {"sin", sin, -0.0, -0.0},
        {"sin", sin, minSub, minSub},
        {"sin", sin, inf, nan},
        {"sin", sin, -inf, nan},
        {"sin", sin, nan, nan},
        {"sin", sin, 1e22, -0x1.b453ab76bf397p-1, true},  // a classic hard reduction
        {"sin", sin, 0x1.fffffffffffffp1023, 0x1.452fc98b34e97p-8, true},
        {"sin", sin, 0x1.6ac5b262ca1ffp+849, 1.0, true},
        {"cos", cos, 0.0, 1.0},
        {"cos", cos, -0.0, 1.0},
        {"cos", cos, inf, nan},
        {"cos", cos, nan, nan},
        {"cos", cos, 1e22, 0x1.0be2cef01c8f4p-1, true},
        {"cos", cos, 0x1.fffffffffffffp1023, -0x1.fffe62ecfab75p-1, true},
        {"cos", cos, 0x1.6ac5b262ca1ffp+849, -0x1.14ae72e6ba22fp-61, true},  // nearest to a multiple of π/2
        {"acos", acos, 1.0, 0.0},
        {"acos", acos, -1.0, pi},
        {"acos", acos, 0.0, halfPi},
        {"acos", acos, -0.0, halfPi},
        {"acos", acos, 1.0000000000000002, nan},
        {"acos", acos, -2.0, nan},
        {"acos", acos, inf, nan},
        {"acos", acos, nan, nan},
    };
    for (const UnaryEdge& c : cases) {
        const double got = c.f(c.x);
        EXPECT_TRUE(c.withinAnUlp ? withinAnUlpOf(got, c.expected) : sameValue(got, c.expected))
            << c.function << "(" << c.x << ") = " << got << ", expected " << c.expected;
    }
}

struct BinaryEdge {
    double a, b, expected;
};

TEST(FastMath, PowFollowsTheCLibraryInSpecialCases) {
    const BinaryEdge cases[] = {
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
        {minSub, 0.5, 0x1p-537},  // subnormal bases
        {0x1p-1060, -0.5, 0x1p530},
        {minSub, -1.0, inf},
        {4.0, 0.5, 2.0},
        {10.0, 2.0, 100.0},
        {10.0, -2.0, 0.01},
    };
    for (const BinaryEdge& c : cases) {
        const double got = skymath::pow(c.a, c.b);
        EXPECT_TRUE(sameValue(got, c.expected)) << c.a << " ^ " << c.b << " = " << got << ", expected " << c.expected;
    }
}

TEST(FastMath, Atan2FollowsTheCLibraryInSpecialCases) {
    const double quarterPi = 0.7853981633974483, threeQuarterPi = 2.356194490192345;
    const BinaryEdge cases[] = {  // atan2(a, b)
        {0.0, 0.0, 0.0},          {-0.0, 0.0, -0.0},         {0.0, -0.0, pi},
        {-0.0, -0.0, -pi},        {0.0, 3.0, 0.0},           {-0.0, 3.0, -0.0},
        {0.0, -3.0, pi},          {-0.0, -3.0, -pi},         {2.0, 0.0, halfPi},
        {-2.0, -0.0, -halfPi},    {inf, 5.0, halfPi},        {-inf, -5.0, -halfPi},
        {5.0, inf, 0.0},          {-5.0, inf, -0.0},         {5.0, -inf, pi},
        {-5.0, -inf, -pi},        {inf, inf, quarterPi},     {-inf, inf, -quarterPi},
        {inf, -inf, threeQuarterPi}, {-inf, -inf, -threeQuarterPi},
        {1.0, 1.0, quarterPi},    {1.0, -1.0, threeQuarterPi}, {-1.0, -1.0, -threeQuarterPi},
        {1e-300, 1e300, 0.0},     {1e300, 1e-300, halfPi},   {1e-300, -1e300, pi},
        {nan, 1.0, nan},          {1.0, nan, nan},
    };
    for (const BinaryEdge& c : cases) {
        const double got = skymath::atan2(c.a, c.b);
        EXPECT_TRUE(sameValue(got, c.expected)) << "atan2(" << c.a << ", " << c.b << ") = " << got << ", expected " << c.expected;
    }
}

TEST(FastMath, SinCosGivesTheBitsOfSinAndCos) {
    for (double x : {0.0, -0.0, 1e-20, 0.5, -0.7853981633974483, 2.0, -3.5, 100.0, 2047.9, 2048.0,
                     -1e6, 1e34, 0x1.fffffffffffffp1023, inf, nan}) {
        double s, c;
        skymath::sincos(x, s, c);
        EXPECT_TRUE(sameValue(s, skymath::sin(x)) || (std::isnan(s) && std::isnan(skymath::sin(x)))) << x;
        EXPECT_TRUE(sameValue(c, skymath::cos(x)) || (std::isnan(c) && std::isnan(skymath::cos(x)))) << x;
    }
}

// ---- one result in both builds ---------------------------------------------------------

// The point of one maths: the plug-in and the CLI compute the same bits. The arguments are made
// without any library function, every function's results are folded into one number, and the
// number is the same natively and under Wine.
TEST(FastMath, GivesTheSameBitsInEveryBuild) {
    uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) * 0x1p-53;  // [0, 1)
    };
    struct Fold {
        const char* function;
        uint64_t expected;
        uint64_t value = 1469598103934665603ull;
        void add(double v) {
            uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            value = (value ^ bits) * 1099511628211ull;
        }
    };
    Fold folds[] = {{"exp", 0}, {"pow", 0}, {"atan", 0}, {"sin", 0}, {"cos", 0}, {"atan2", 0}, {"acos", 0}};
    for (int i = 0; i < 200000; ++i) {
        const double u = next(), v = next();
        // Huge angles from the bits: any exponent up to 2^1023.
        const double huge = (1.0 + u) * static_cast<double>(uint64_t(1) << (i % 63)) *
                            (i % 3 == 0 ? 0x1p960 : i % 3 == 1 ? 0x1p100 : 1.0);
        folds[0].add(skymath::exp(-750.0 + 1460.0 * u));
        folds[1].add(skymath::pow(2.0 * u, 1.0 + 199.0 * v));
        folds[1].add(skymath::pow(u * 1e6, -50.0 * v));
        folds[2].add(skymath::atan((u - 0.5) * 600.0));
        folds[3].add(skymath::sin((u - 0.5) * 20.0));
        folds[3].add(skymath::sin(huge));
        folds[4].add(skymath::cos((v - 0.5) * 5000.0));
        folds[4].add(skymath::cos(-huge));
        folds[5].add(skymath::atan2(u - 0.5, v - 0.5));
        folds[6].add(skymath::acos(2.0 * u - 1.0));
    }
    const uint64_t expected[] = {9756312359215913743ull,  15950809296269956734ull,  740004351505479485ull,
                                 15571632773275090624ull, 7755827466632603987ull,  9194679957625740588ull,
                                 4499327387728589518ull};
    for (size_t i = 0; i < sizeof folds / sizeof folds[0]; ++i) {
        EXPECT_EQ(folds[i].value, expected[i]) << folds[i].function
            << ": the results differ from the other build's (or the function changed on purpose)";
    }
}

}  // namespace
