#pragma once
// The renderer's transcendental functions: exp, pow, atan, sin, cos (and sincos), atan2, acos;
// and fabs.
//
// One implementation in plain double arithmetic, compiled into the 32-bit plug-in and the 64-bit
// CLI alike, so that both compute the same bits for every argument; no library function enters
// but sqrt, which IEEE arithmetic rounds correctly.
// Each stays within one ulp of the exact result and follows C's special cases (without errno or
// floating-point flags). They are table-driven with short polynomials, which also makes them
// faster than the 32-bit libm (x87) and about as fast as a 64-bit one.
//
// The bit manipulations run in SSE2 registers: a 32-bit build keeps a 64-bit integer as two
// halves, and storing those and reloading them as a double misses store-to-load forwarding.
// Integer arithmetic is exact, so the fallback for other targets gives the same bits.
//
// Rare arguments (infinities, NaN, results near the ends of the double range, huge angles) leave
// the inline paths for functions in fast_math.cpp.

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace skymath {

namespace detail {

// ---- bits of a double ------------------------------------------------------------------

#if defined(__SSE2__)
// Every use reads the lower half only, so the upper one is left as it is: _mm_set_sd would clear
// it with one more instruction in the chain (an empty asm keeps the register unchanged). GCC
// only: clang's backend rejects a double tied to a vector register.
#if defined(__GNUC__) && !defined(__clang__)
inline __m128i vectorOf(double x) {
    __m128d v;
    __asm__("" : "=x"(v) : "0"(x));
    return _mm_castpd_si128(v);
}
#else
inline __m128i vectorOf(double x) { return _mm_castpd_si128(_mm_set_sd(x)); }
#endif
inline double doubleOf(__m128i v) { return _mm_cvtsd_f64(_mm_castsi128_pd(v)); }
inline __m128i vectorOfBits(uint64_t b) { return _mm_set_epi64x(0, static_cast<long long>(b)); }

inline uint32_t highWord(double x) {
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_epi64(vectorOf(x), 32)));
}
inline uint32_t lowWord(double x) { return static_cast<uint32_t>(_mm_cvtsi128_si32(vectorOf(x))); }
inline double andBits(double x, uint64_t mask) {
    return _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(x), _mm_castsi128_pd(vectorOfBits(mask))));
}
inline double xorBits(double x, double y) { return _mm_cvtsd_f64(_mm_xor_pd(_mm_set_sd(x), _mm_set_sd(y))); }
#else
inline uint64_t bitsOf(double x) {
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
inline double fromBits(uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}
inline uint32_t highWord(double x) { return static_cast<uint32_t>(bitsOf(x) >> 32); }
inline uint32_t lowWord(double x) { return static_cast<uint32_t>(bitsOf(x)); }
inline double andBits(double x, uint64_t mask) { return fromBits(bitsOf(x) & mask); }
inline double xorBits(double x, double y) { return fromBits(bitsOf(x) ^ bitsOf(y)); }
#endif

constexpr uint64_t signBit = 0x8000000000000000ull;
inline double magnitude(double x) { return andBits(x, ~signBit); }
// +0 or −0 as x's sign; xorBits with it moves a sign onto a result.
inline double signOf(double x) { return andBits(x, signBit); }

// Adding and removing 1.5 * 2^52 rounds any |x| < 2^51 to the nearest integer (ties to even);
// with contraction and fast-math off the compiler keeps both operations. The sum's low word
// holds that integer.
constexpr double roundingShift = 0x1.8p52;

// ---- exact sums and products ------------------------------------------------------------

// s + e = a + b exactly, for any a and b.
inline void twoSum(double a, double b, double& s, double& e) {
    s = a + b;
    const double bv = s - a;
    e = (a - (s - bv)) + (b - bv);
}

// s + e = a + b exactly when |a| >= |b| or a = 0.
inline void fastTwoSum(double a, double b, double& s, double& e) {
    s = a + b;
    e = b - (s - a);
}

// hi + lo = a * b exactly (Dekker's product with Veltkamp's split; no fused multiply-add).
// |a| and |b| must stay below about 2^995 so that the split cannot overflow.
inline void exactProduct(double a, double b, double& hi, double& lo) {
    const double splitter = 134217729.0;  // 2^27 + 1
    const double ca = splitter * a, cb = splitter * b;
    const double aHi = ca - (ca - a), aLo = a - aHi;
    const double bHi = cb - (cb - b), bLo = b - bHi;
    hi = a * b;
    lo = ((aHi * bHi - hi) + aHi * bLo + aLo * bHi) + aLo * bLo;
}

// ---- exp --------------------------------------------------------------------------------

// e^x = 2^(k/128) e^r: k = round(x 128/ln 2), |r| <= ln 2/256.
constexpr int expSteps = 128;
constexpr double expInverseStep = 0x1.71547652b82fep+7;  // 128 / ln 2
// ln 2 / 128 in two parts: the first has 32 significant bits, so k times it is exact for any k
// up to 2^21.
constexpr double expStepHigh = 0x1.62e42ff000000p-8;
constexpr double expStepLow = -0x1.718432a1b0e26p-42;
// Below this |x| every 2^(k/128), every result and every correction s·p is a normal double.
constexpr double expFastLimit = 700.0;

struct ExpEntry {
    uint64_t bits;  // of the nearest double to 2^(i/128), less i << 45
    double tail;    // the rest, relative to that double
};
extern const ExpEntry expTable[expSteps];

// The nearest double to 2^(k/128) times 2^extra, from the sum kShifted = k + roundingShift: its
// low bits shifted up by 45 add k/128 to the exponent and k mod 128 to the entry's correction.
inline double expScale(double kShifted, int index, uint64_t extra) {
#if defined(__SSE2__)
    const __m128i entry = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&expTable[index].bits));
    const __m128i k = _mm_slli_epi64(vectorOf(kShifted), 45);
    return doubleOf(_mm_add_epi64(_mm_add_epi64(entry, k), vectorOfBits(extra)));
#else
    return fromBits(expTable[index].bits + (bitsOf(kShifted) << 45) + extra);
#endif
}

// scale·(1 + tail)·e^r − scale for |r| <= ln 2/256 (plus rounding): Taylor to r^5, remainder
// below 2^-60. The scale comes from a table load, about when r is ready, so it multiplies each
// term rather than the finished polynomial: a shorter chain than scale·p. The terms' roundings are
// all relative to scale·r or less; only adding the scale itself rounds at full weight.
inline double expCorrection(double scale, double r, double tail) {
    const double r2 = r * r;
    const double scaledSquare = scale * r2;
    const double linear = scale * (tail + r);
    const double p23 = scaledSquare * (0.5 + r * (1.0 / 6.0));
    const double p45 = scaledSquare * (r2 * (1.0 / 24.0 + r * (1.0 / 120.0)));
    return (linear + p23) + p45;
}

// The same for |r| <= 2^-7.2, as pow's late term leaves it: Taylor to r^6, remainder below 2^-63.
inline double expCorrectionWide(double scale, double r, double tail) {
    const double r2 = r * r;
    const double scaledSquare = scale * r2;
    const double linear = scale * (tail + r);
    const double p23 = scaledSquare * (0.5 + r * (1.0 / 6.0));
    const double p456 = (1.0 / 24.0 + r * (1.0 / 120.0)) + r2 * (1.0 / 720.0);
    const double p45 = scaledSquare * (r2 * p456);
    return (linear + p23) + p45;
}

// e^(hi + lo + late) as expSum, outside the inline range; |late| up to 2^-7.9.
double expEdge(double hi, double lo, double late);

// e^(hi + lo), |lo| at most 2^-24 |hi|.
inline double expSum(double hi, double lo) {
    if (!(magnitude(hi) < expFastLimit)) return expEdge(hi, lo, 0.0);
    const double kShifted = hi * expInverseStep + roundingShift;
    const double kd = kShifted - roundingShift;
    // hi − kd·step is exact: both are exact and within a factor two of each other.
    const double r = (hi - kd * expStepHigh) + (lo - kd * expStepLow);
    const int index = static_cast<int>(lowWord(kShifted) & (expSteps - 1));
    const double scale = expScale(kShifted, index, 0);
    return scale + expCorrection(scale, r, expTable[index].tail);
}

// e^(hi + lo + late) with late, up to 2^-7.9, added to the reduced argument: k comes from hi
// alone, without waiting for it.
inline double expSum(double hi, double lo, double late) {
    if (!(magnitude(hi) < expFastLimit)) return expEdge(hi, lo, late);
    const double kShifted = hi * expInverseStep + roundingShift;
    const double kd = kShifted - roundingShift;
    const double r = ((hi - kd * expStepHigh) + (lo - kd * expStepLow)) + late;
    const int index = static_cast<int>(lowWord(kShifted) & (expSteps - 1));
    const double scale = expScale(kShifted, index, 0);
    return scale + expCorrectionWide(scale, r, expTable[index].tail);
}

// ---- log, for pow -------------------------------------------------------------------------

// x = 2^e z with z in [logOffset, 2 logOffset), about [0.705, 1.41); 128 steps there, each with
// a centre c near which z/c − 1 stays within 2^-8. 1/c has 20 significant bits, so the upper
// 21 bits of z times it are exact.
constexpr uint64_t logOffset = 0x3fe6900000000000ull;
constexpr int logSteps = 128;
constexpr double ln2High = 0x1.62e42ff000000p-1;  // a multiple of 2^-32
constexpr double ln2Low = -0x1.718432a1b0e26p-35;

struct LogEntry {
    double inverseCentre;  // 1/c
    double high, low;      // ln c: a multiple of 2^-32, and the rest
};
extern const LogEntry logTable[logSteps];

// ln x = hi + lo + series for finite normal x > 0, with an error near 2^-67 relative to ln x;
// hi + lo is ln x up to the r³ terms of the series, which come last so that exp can start
// without them (|series| < 2^-17 |ln x|).
//
// ln x = e ln 2 + ln c + ln(1 + r), r = z/c − 1 carried as two doubles. e ln 2 + ln c is exact
// (multiples of 2^-32 below 2^10); r and r²/2 enter the sum exactly, the rest of the series is
// small enough for plain rounding.
inline void logParts(double x, double& hi, double& lo, double& series) {
#if defined(__SSE2__)
    const __m128i bits = vectorOf(x);
    const __m128i shifted = _mm_sub_epi64(bits, vectorOfBits(logOffset));
    const uint32_t top = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_epi64(shifted, 32)));
    const double z = doubleOf(
        _mm_sub_epi64(bits, _mm_and_si128(shifted, vectorOfBits(0xfff0000000000000ull))));
#else
    const uint64_t shifted = bitsOf(x) - logOffset;
    const uint32_t top = static_cast<uint32_t>(shifted >> 32);
    const double z = fromBits(bitsOf(x) - (shifted & 0xfff0000000000000ull));
#endif
    const int e = static_cast<int32_t>(top) >> 20;
    const LogEntry& entry = logTable[(top >> 13) & (logSteps - 1)];

    const double zHigh = andBits(z, 0xffffffff00000000ull);
    const double rHigh = zHigh * entry.inverseCentre - 1.0;     // exact, a multiple of 2^-41
    const double rLow = (z - zHigh) * entry.inverseCentre;      // below 2^-19.5
    const double r = rHigh + rLow;
    // r² = (a + b)², a the upper 26 bits of rHigh: a² is exact.
    const double a = andBits(rHigh, 0xfffffffff8000000ull);
    const double b = (rHigh - a) + rLow;
    const double halfSquareHigh = -0.5 * (a * a);                 // exact
    const double halfSquareLow = -0.5 * (b * (a + r));

    // head + rHigh is exact (multiples of 2^-41 below 2^10). head is 0 or at least twice |r|
    // (the centres nearest 1 are a step away from it), so each sum after it is exact with its
    // error term.
    const double ed = e;
    const double head = ed * ln2High + entry.high;                // exact
    double s1, e1, e2;
    fastTwoSum(head + rHigh, rLow, s1, e1);
    fastTwoSum(s1, halfSquareHigh, hi, e2);
    lo = (e1 + e2) + ((ed * ln2Low + entry.low) + halfSquareLow);

    // ln(1 + r) − r + r²/2 = r³ (1/3 − r/4 + r²/5 − r³/6 + r⁴/7 − r⁵/8 + ...), |r| <= 2^-8.
    const double r2 = r * r;
    const double p01 = 1.0 / 3.0 - r * 0.25;
    const double p23 = 1.0 / 5.0 - r * (1.0 / 6.0);
    const double p45 = 1.0 / 7.0 - r * 0.125;
    series = r * r2 * (p01 + r2 * (p23 + r2 * p45));
}

double powEdge(double x, double y);

// e^(y (hi + lo + series)) for |y| < powFastLimit: y·(hi + lo) in two parts, since near
// |y·ln x| ~ 745 a plain product would lose 1e-13. The upper 26 bits of y and of hi multiply
// exactly; the rest is below 2^-25 of the product. y·series, at most 2^-8 (|y ln x| < 746),
// joins the reduced argument last.
inline double expProduct(double y, double hi, double lo, double series) {
    const uint64_t upper = 0xfffffffff8000000ull;
    const double yHigh = andBits(y, upper), hHigh = andBits(hi, upper);
    const double product = yHigh * hHigh;
    const double rest = (y - yHigh) * hHigh + y * ((hi - hHigh) + lo);
    return expSum(product, rest, y * series);
}

// From this |y| on, any x != 1 gives 0 or inf: |ln x| is at least 1e-16.
constexpr double powFastLimit = 0x1p900;
constexpr double smallestNormal = 0x1p-1022;
constexpr double largest = 0x1.fffffffffffffp1023;

// ---- atan -------------------------------------------------------------------------------

// atan u − u for |u| <= 1/48: u³ (−1/3 + u²/5 − u⁴/7 + u⁶/9); the remainder is below 2^-58 u.
inline double atanPolynomial(double u) {
    const double z = u * u;
    const double q = (-1.0 / 3.0 + z * (1.0 / 5.0)) + (z * z) * (-1.0 / 7.0 + z * (1.0 / 9.0));
    return u * z * q;
}

// The same for a table step's |t| <= 2^-6.8, in two parts to be added in turn, the first while
// the second is still being formed: t³·(−1/3) and t⁵ (1/5 − t²/7). The remainder is below
// 2^-57 t, and t is at most 2^-6.5 of the angle it joins.
inline void atanNearTerms(double t, double& cubic, double& higher) {
    const double z = t * t, tz = t * z;
    cubic = tz * (-1.0 / 3.0);
    higher = (tz * z) * (1.0 / 5.0 - z * (1.0 / 7.0));
}

struct AtanEntry {
    double centre;   // c
    double hi, lo;   // atan c, or π/2 − atan c from |x| = 1 on
};
// Per 32nd of each binade from 2^-6 to 2^6: below 1 the step's centre, from 1 on c near the
// reciprocal of its centre; c has 7 significant bits.
extern const AtanEntry atanTable[384];
constexpr uint32_t atanFirstExponent = 1023 - 6;

constexpr double halfPiHigh = 0x1.921fb54442d18p+0;
constexpr double halfPiLow = 0x1.1a62633145c07p-54;

// atan |x| for |x| not NaN.
//
// Below 2^-6 and from 2^6 on (there by atan a = π/2 − atan 1/a) the series alone is close enough.
// Between, atan u = atan c + atan t with t = (u − c)/(1 + uc); for a = |x| >= 1 that is
// π/2 − atan c − atan t with t = (1 − ca)/(a + c), whose numerator is formed exactly from
// a's upper 46 bits and the rest. Either way |t| <= 2^-6.8 and t's rounding counts 50 times less
// than the result's. t and then its cubic term join the table's low part while the rest of the
// series is formed.
inline double atanMagnitude(double a) {
    const uint32_t top = highWord(a);
    const uint32_t exponent = top >> 20;
    if (exponent < atanFirstExponent) return a + atanPolynomial(a);
    if (exponent >= 1023 + 6) {
        const double u = 1.0 / a;
        return halfPiHigh + (halfPiLow - (u + atanPolynomial(u)));
    }
    const AtanEntry& entry = atanTable[(top >> 15) - (atanFirstExponent << 5)];
    const double c = entry.centre;
    double t, cubic, higher;
    if (exponent < 1023) {
        t = (a - c) / (1.0 + a * c);  // a − c is exact
    } else {
        const double aHigh = andBits(a, 0xffffffffffffff80ull);
        const double numerator = ((1.0 - c * aHigh) - c * (a - aHigh));  // 1 − c·aHigh is exact
        t = numerator / (-a - c);  // the sign of −atan t, on the denominator formed first
    }
    atanNearTerms(t, cubic, higher);
    return entry.hi + (((entry.lo + t) + cubic) + higher);
}

// ---- sin and cos ------------------------------------------------------------------------

// x − k π/2 as hi + lo with the quadrant k mod 4, for |x| >= shortReductionLimit (a 2/π of
// 1280 bits, exact integer arithmetic).
int reduceHuge(double x, double& hi, double& lo);

// π/2 in three parts, the first two with 42 significant bits: for k < 2^11 the products with
// them are exact, and the nearest a double below 2^11 π/2 comes to a multiple of π/2 (about
// 2^-60.5) is far above what the third part leaves (2^-127).
constexpr double shortReductionLimit = 2048.0;
constexpr double twoOverPi = 0x1.45f306dc9c883p-1;
constexpr double halfPi1 = 0x1.921fb54443000p+0;
constexpr double halfPi2 = -0x1.73dcb3b39a000p-43;
constexpr double halfPi3 = 0x1.45c06e0e68948p-86;
constexpr double quarterPi = 0x1.921fb54442d18p-1;

// a − k π/2 = hi + lo for a = |x|, finite; returns k mod 4. hi + lo need not be normalized:
// |lo| stays within an ulp of hi (plus 2^-74), which the kernels take to first order. hi is
// ready first, so the polynomials start before lo is known.
inline int reduceQuadrant(double a, double& hi, double& lo) {
    if (a <= quarterPi) {
        hi = a;
        lo = 0.0;
        return 0;
    }
    if (!(a < shortReductionLimit)) return reduceHuge(a, hi, lo);
    const double kShifted = a * twoOverPi + roundingShift;
    const double k = kShifted - roundingShift;
    const double y1 = a - k * halfPi1;  // exact
    double e;
    twoSum(y1, -(k * halfPi2), hi, e);
    lo = e - k * halfPi3;
    return static_cast<int>(lowWord(kShifted) & 3);
}

// sin(hi + lo), |hi| <= π/4 (plus rounding): Taylor to hi^17, remainder below 2^-62. The
// terms after −1/6 are summed first, so that only one addition rounds at the weight of 1/6.
inline double sinKernel(double hi, double lo) {
    const double z = hi * hi;
    const double z2 = z * z, z4 = z2 * z2;
    const double p23 = -1.0 / 5040.0 + z * (1.0 / 362880.0);
    const double p45 = -1.0 / 39916800.0 + z * (1.0 / 6227020800.0);
    const double p67 = -1.0 / 1307674368000.0 + z * (1.0 / 355687428096000.0);
    const double rest = (z * (1.0 / 120.0) + z2 * p23) + z4 * (p45 + z2 * p67);
    const double p = -1.0 / 6.0 + rest;
    return hi + (hi * z * p + lo * (1.0 - 0.5 * z));
}

// cos(hi + lo), |hi| <= π/4 (plus rounding): Taylor to hi^16, remainder below 2^-58. 1 − z/2 is
// summed with its exact rounding error.
inline double cosKernel(double hi, double lo) {
    const double z = hi * hi;
    const double z2 = z * z, z4 = z2 * z2;
    const double p23 = 1.0 / 40320.0 - z * (1.0 / 3628800.0);
    const double p45 = 1.0 / 479001600.0 - z * (1.0 / 87178291200.0);
    const double p6 = 1.0 / 20922789888000.0;
    const double p = 1.0 / 24.0 + ((z2 * p23 - z * (1.0 / 720.0)) + z4 * (p45 + z2 * p6));
    const double half = 0.5 * z;
    const double w = 1.0 - half;
    return w + (((1.0 - w) - half) + (z2 * p - hi * lo));
}

// Below this |x|, sin x rounds to x and cos x to 1.
constexpr double sinTiny = 0x1p-27;

// ---- acos -------------------------------------------------------------------------------

// The square root as one SSE2 instruction: std::sqrt would add a branch to set errno.
inline double squareRoot(double x) {
#if defined(__SSE2__)
    const __m128d v = _mm_set_sd(x);
    return _mm_cvtsd_f64(_mm_sqrt_sd(v, v));
#else
    return std::sqrt(x);
#endif
}

// About 1/(2√w) for w >= 0, within 3.5 % (the classic reciprocal square root seed with the
// exponent lowered by one), finite at w = 0.
inline double halfReciprocalRoot(double w) {
    const uint64_t seed = 0x5fe6eb50c7b537a9ull - (uint64_t(1) << 52);
#if defined(__SSE2__)
    return doubleOf(_mm_sub_epi64(vectorOfBits(seed), _mm_srli_epi64(vectorOf(w), 1)));
#else
    return fromBits(seed - (bitsOf(w) >> 1));
#endif
}

// (asin s − s)/s³ for z = s² in [0, 1/4], a near-minimax fit of degree 12 (error 2^-55), in
// Estrin's order.
inline double asinPolynomial(double z) {
    const double z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
    const double p01 = 0x1.5555555555556p-3 + z * 0x1.3333333332ecap-4;
    const double p23 = 0x1.6db6db6e31f13p-5 + z * 0x1.f1c71c1db0623p-6;
    const double p45 = 0x1.6e8bb1c8209a2p-6 + z * 0x1.1c4d35cf95421p-6;
    const double p67 = 0x1.c9cf07674736ap-7 + z * 0x1.782651caa6547p-7;
    const double p89 = 0x1.52420b04b37bep-7 + z * 0x1.65a9c4dfcf8b2p-8;
    const double p1011 = 0x1.1d189408314eep-6 + z * -0x1.e6aaa8a0a04ccp-7;
    const double low = (p01 + z2 * p23) + z4 * (p45 + z2 * p67);
    const double high = (p89 + z2 * p1011) + z4 * 0x1.d72b2bc8155f8p-6;
    return low + z8 * high;
}

constexpr double piHigh = 0x1.921fb54442d18p+1;
constexpr double piLow = 0x1.1a62633145c07p-53;

// acos of NaN and of |x| > 1.
double acosEdge(double x);

}  // namespace detail

// |x|. mingw's fabs for i686 is x87 inline assembly, which sends the value through memory.
inline double fabs(double x) { return detail::magnitude(x); }

// e^x. Overflow gives +inf, underflow 0 or a subnormal, e^NaN NaN.
inline double exp(double x) { return detail::expSum(x, 0.0); }

// x^y with the C library's special cases: x^0 = 1 and 1^y = 1 even for NaN, 0^y by the sign
// of y, a negative x only with an integer y (sign by its parity), NaN otherwise.
inline double pow(double x, double y) {
    if (!(x >= detail::smallestNormal && x <= detail::largest &&
          detail::magnitude(y) < detail::powFastLimit))
        return detail::powEdge(x, y);
    double logHi, logLo, series;
    detail::logParts(x, logHi, logLo, series);
    return detail::expProduct(y, logHi, logLo, series);
}

// atan x, odd, ±π/2 at ±inf, NaN for NaN.
inline double atan(double x) {
    const double a = detail::magnitude(x);
    if (a != a) return x + x;
    return detail::xorBits(detail::atanMagnitude(a), detail::signOf(x));
}

// sin x and cos x at once, for any finite x; NaN for infinities and NaN.
inline void sincos(double x, double& s, double& c) {
    const double a = detail::magnitude(x);
    if (a < detail::sinTiny) {
        s = x;
        c = 1.0;
        return;
    }
    if (!(a <= detail::largest)) {
        s = c = x - x;
        return;
    }
    double hi, lo;
    const int k = detail::reduceQuadrant(a, hi, lo);
    const double sr = detail::sinKernel(hi, lo), cr = detail::cosKernel(hi, lo);
    const double sinA = k & 1 ? cr : sr, cosA = k & 1 ? sr : cr;
    s = (k & 2) ? -sinA : sinA;
    c = ((k + 1) & 2) ? -cosA : cosA;
    s = detail::xorBits(s, detail::signOf(x));
}

inline double sin(double x) {
    const double a = detail::magnitude(x);
    if (a < detail::sinTiny) return x;
    if (!(a <= detail::largest)) return x - x;
    double hi, lo;
    const int k = detail::reduceQuadrant(a, hi, lo);
    const double v = k & 1 ? detail::cosKernel(hi, lo) : detail::sinKernel(hi, lo);
    return detail::xorBits((k & 2) ? -v : v, detail::signOf(x));
}

inline double cos(double x) {
    const double a = detail::magnitude(x);
    if (a < detail::sinTiny) return 1.0;
    if (!(a <= detail::largest)) return x - x;
    double hi, lo;
    const int k = detail::reduceQuadrant(a, hi, lo);
    const double v = k & 1 ? detail::sinKernel(hi, lo) : detail::cosKernel(hi, lo);
    return ((k + 1) & 2) ? -v : v;
}

// atan2 with C's special cases (signed zeros, infinities); NaN for NaN.
double atan2(double y, double x);

// acos x in [0, π] for |x| <= 1, NaN beyond.
//
// Up to |x| = 1/2, π/2 − asin x with π/2 − x summed exactly. Beyond, with W = 2 − 2|x| (exact),
// acos |x| = 2 asin √(W/4) = S + S (W/4) p(W/4), S = √W; S's rounding error, (W − S²)/(2S),
// is added back: W − S² is formed exactly from S's upper 21 bits, and the division needs only a
// rough 1/(2S). acos −|x| = π − acos |x|.
inline double acos(double x) {
    const double a = detail::magnitude(x);
    if (a <= 0.5) {
        const double z = x * x;
        const double q = (x * z) * detail::asinPolynomial(z);
        double s, e;
        detail::fastTwoSum(detail::halfPiHigh, -x, s, e);
        return s + ((e + detail::halfPiLow) - q);
    }
    if (!(a <= 1.0)) return detail::acosEdge(x);
    const double w = 0.5 - 0.5 * a, wide = 2.0 - 2.0 * a;  // both exact
    const double root = detail::squareRoot(wide);
    const double rootHigh = detail::andBits(root, 0xffffffff00000000ull);
    const double excess = (wide - rootHigh * rootHigh) - (root - rootHigh) * (root + rootHigh);
    const double tail = excess * detail::halfReciprocalRoot(wide) + root * (w * detail::asinPolynomial(w));
    if (x > 0.0) return root + tail;
    double s, e;
    detail::fastTwoSum(detail::piHigh, -root, s, e);
    return s + ((e + detail::piLow) - tail);
}

}  // namespace skymath
