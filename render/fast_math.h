#pragma once
// exp, pow and atan for the renderer's hot path, in plain double arithmetic.
//
// The 32-bit libm evaluates these on the x87 stack, several times slower than the SSE2 code
// around them. The functions in skymath::own run the same double operations in every build and
// stay within an ulp or two of the exact results; skymath::exp, pow and atan pick them where
// the library is slow (the 32-bit plug-in) and the library elsewhere.
//
// Contents: bit helpers and exact products; exp (also of a double-double argument); log as a
// double-double; pow; atan. Rare arguments (infinities, NaN, zero, negative bases, results near
// the ends of the double range) leave the inline paths for functions in fast_math.cpp.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace skymath {

namespace detail {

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

inline double magnitude(double x) { return fromBits(bitsOf(x) & 0x7fffffffffffffffull); }

// 2^k for a k whose power is a normal double (-1022 <= k <= 1023).
inline double powerOfTwo(int k) { return fromBits(static_cast<uint64_t>(k + 1023) << 52); }

// Adding and removing 1.5 * 2^52 rounds any |x| < 2^51 to the nearest integer (ties to even);
// with contraction and fast-math off the compiler keeps both operations.
constexpr double roundingShift = 0x1.8p52;

// hi + lo = a * b exactly (Dekker's product with Veltkamp's split; no fused multiply-add).
// |a| and |b| must stay below about 2^995 so that the split cannot overflow.
inline void exactProduct(double a, double b, double& hi, double& lo) {
    const double splitter = 134217729.0;  // 2^27 + 1
    double ca = splitter * a, cb = splitter * b;
    double aHi = ca - (ca - a), aLo = a - aHi;
    double bHi = cb - (cb - b), bLo = b - bHi;
    hi = a * b;
    lo = ((aHi * bHi - hi) + aHi * bLo + aLo * bHi) + aLo * bLo;
}

// ln 2 in two parts: the high part has 32 significant bits, so k * ln2High is exact for any
// |k| below 2^21.
constexpr double ln2High = 0x1.62e42fee00000p-1;
constexpr double ln2Low = 0x1.a39ef35793c76p-33;
constexpr double inverseLn2 = 0x1.71547652b82fep+0;

// Beyond this |x| the result or 2^k may leave the normal range; expEdge takes over.
constexpr double expFastLimit = 708.0;

// e^r for |r| <= ln2/2 (plus a few ulp): Taylor to r^13, whose remainder is below 0.05 ulp.
// The sum is formed as 1 + (r + r²q) so that the final rounding meets the small part only once.
inline double expPolynomial(double r) {
    double q = 1.0 / 6227020800.0;
    q = q * r + 1.0 / 479001600.0;
    q = q * r + 1.0 / 39916800.0;
    q = q * r + 1.0 / 3628800.0;
    q = q * r + 1.0 / 362880.0;
    q = q * r + 1.0 / 40320.0;
    q = q * r + 1.0 / 5040.0;
    q = q * r + 1.0 / 720.0;
    q = q * r + 1.0 / 120.0;
    q = q * r + 1.0 / 24.0;
    q = q * r + 1.0 / 6.0;
    q = q * r + 0.5;
    return 1.0 + (r + r * r * q);
}

// e^(hi + lo) with |lo| a rounding error of hi, for any hi outside the inline range.
double expEdge(double hi, double lo);

// e^(hi + lo), |lo| at most a few ulp of hi.
inline double expSum(double hi, double lo) {
    if (!(magnitude(hi) < expFastLimit)) return expEdge(hi, lo);
    double kd = (hi * inverseLn2 + roundingShift) - roundingShift;
    int k = static_cast<int>(kd);
    double r = (hi - kd * ln2High) + (lo - kd * ln2Low);
    return expPolynomial(r) * powerOfTwo(k);
}

// ln c for the 23 centres c = k/32, k = 23..45, that cover [√½, √2): each the nearest double
// plus the nearest double to the rest. c = 1 is one of them, so ln 2^e comes out as e ln 2.
struct Split {
    double hi, lo;
};
extern const Split logOfCentres[23];

// ln x as hi + lo with an absolute error near 2^-70, for finite x > 0.
//
// x = m·2^e with m in [√½, √2); with c the nearest centre, ln m = ln c + 2 atanh s,
// s = (m − c)/(m + c), |s| < 0.0112. The leading 2s is carried in two parts; the series beyond
// it is below 1e-6, so its rounding is far under what y can magnify.
inline void logParts(double x, double& hi, double& lo) {
    uint64_t bits = bitsOf(x);
    int subnormalShift = 0;
    if (bits < 0x0010000000000000ull) {  // subnormal: scale into the normal range first
        bits = bitsOf(x * 0x1p54);
        subnormalShift = 54;
    }
    // Offsetting by the bits of √½ puts the exponent step at √2 instead of 2.
    const uint64_t offset = 0x3fe6a09e667f3bcdull;
    const uint64_t shifted = bits - offset;
    const int e = static_cast<int>(static_cast<int64_t>(shifted) >> 52) - subnormalShift;
    const double m = fromBits(bits - (shifted & 0xfff0000000000000ull));

    const int k = static_cast<int>(m * 32.0 + 0.5);  // 23..45
    const double c = k * 0.03125;
    const double f = m - c;  // exact: m and c are within a factor 2
    const double a = m + c;
    const double aRound = a - m;
    const double aLow = (m - (a - aRound)) + (c - aRound);  // exact rounding error of m + c
    const double inverseA = 1.0 / a;
    const double s = f * inverseA;
    double p, pLow;
    exactProduct(s, a, p, pLow);
    const double sLow = (((f - p) - pLow) - s * aLow) * inverseA;  // s + sLow = f / (m + c)

    const double z = s * s;
    double series = 1.0 / 9.0;
    series = series * z + 1.0 / 7.0;
    series = series * z + 1.0 / 5.0;
    series = series * z + 1.0 / 3.0;
    const double tail = 2.0 * s * z * series + 2.0 * sLow;

    // e ln 2 + ln c + 2s, each sum with its exact rounding error kept for the low part.
    const Split& centre = logOfCentres[k - 23];
    const double ed = e;
    const double head = ed * ln2High;  // exact
    const double sum1 = head + centre.hi;  // |head| >= |ln c| unless head is 0
    const double low1 = centre.hi - (sum1 - head);
    const double twoS = 2.0 * s;
    const double sum2 = sum1 + twoS;
    const double round2 = sum2 - sum1;
    const double low2 = (sum1 - (sum2 - round2)) + (twoS - round2);
    const double low = (low1 + low2) + ((ed * ln2Low + centre.lo) + tail);
    hi = sum2 + low;
    lo = low - (hi - sum2);
}

double powEdge(double x, double y);

// Above this |y| the split in exactProduct could overflow; any x != 1 then gives 0 or inf.
constexpr double powFastLimit = 0x1p900;

// atan(i/8) and π/2 − atan(i/8), i = 0..8, in two parts.
extern const Split atanOfEighths[9];
extern const Split complementOfEighths[9];

// atan t for |t| <= 1/16 (plus rounding): Taylor to t^15, remainder below 0.01 ulp.
inline double atanPolynomial(double t) {
    double z = t * t;
    double q = -1.0 / 15.0;
    q = q * z + 1.0 / 13.0;
    q = q * z - 1.0 / 11.0;
    q = q * z + 1.0 / 9.0;
    q = q * z - 1.0 / 7.0;
    q = q * z + 1.0 / 5.0;
    q = q * z - 1.0 / 3.0;
    return t + t * z * q;
}

}  // namespace detail

// The functions themselves; the renderer calls them through the choice below.
namespace own {

// e^x. Overflow gives +inf, underflow 0 or a subnormal, e^NaN NaN.
inline double exp(double x) { return detail::expSum(x, 0.0); }

// x^y with the C library's special cases: x^0 = 1 and 1^y = 1 even for NaN, 0^y by the sign
// of y, a negative x only with an integer y (sign by its parity), NaN otherwise.
inline double pow(double x, double y) {
    if (!(x > 0.0 && x <= 0x1.fffffffffffffp1023 && detail::magnitude(y) < detail::powFastLimit))
        return detail::powEdge(x, y);
    double logHi, logLo;
    detail::logParts(x, logHi, logLo);
    // y·ln x in two parts: up to |y·ln x| ~ 745 a plain product would lose 1e-13.
    double p, pLow;
    detail::exactProduct(y, logHi, p, pLow);
    pLow += y * logLo;
    const double hi = p + pLow;
    return detail::expSum(hi, pLow - (hi - p));
}

// atan x, odd, ±π/2 at ±inf, NaN for NaN.
//
// |x| > 1 folds to 1/|x| by atan x = π/2 − atan(1/x); the nearest eighth c = i/8 then leaves
// t = (u − c)/(1 + u·c), |t| <= 1/16, with atan u = atan c + atan t.
inline double atan(double x) {
    const uint64_t bits = detail::bitsOf(x);
    const uint64_t sign = bits & 0x8000000000000000ull;
    const double a = detail::fromBits(bits ^ sign);
    if (a != a) return x + x;
    const bool folded = a > 1.0;
    const double u = folded ? 1.0 / a : a;
    const int i = static_cast<int>(u * 8.0 + 0.5);
    const double c = i * 0.125;
    const double t = (u - c) / (1.0 + u * c);  // u − c is exact
    const double p = detail::atanPolynomial(t);
    const detail::Split& base =
        folded ? detail::complementOfEighths[i] : detail::atanOfEighths[i];
    const double r = folded ? base.hi + (base.lo - p) : base.hi + (base.lo + p);
    return detail::fromBits(detail::bitsOf(r) | sign);
}

}  // namespace own

// A 64-bit libm already computes these in SSE2, faster than the code above; the 32-bit libms
// compute them on the x87 stack, several times slower. So the 32-bit build (the plug-in) uses
// its own and the 64-bit build the library's; both stay within an ulp or two of the exact
// results, which leaves the plug-in's pixels equal to the CLI's.
#if defined(__i386__)
inline double exp(double x) { return own::exp(x); }
inline double pow(double x, double y) { return own::pow(x, y); }
inline double atan(double x) { return own::atan(x); }
#else
inline double exp(double x) { return std::exp(x); }
inline double pow(double x, double y) { return std::pow(x, y); }
inline double atan(double x) { return std::atan(x); }
#endif

}  // namespace skymath
