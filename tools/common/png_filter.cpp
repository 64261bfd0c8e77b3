/*
 * Chooses a PNG filter type for one row by the smallest sum of filtered bytes read as signed
 * magnitudes, then writes the type byte and the filtered row. PngRowFilter::filter copies the row
 * and the row above into buffers with step zero bytes of left padding, so the first pixel has a
 * left and an upper-left neighbour. The five sums come from an SSE2 loop over 16-byte blocks where
 * available, and a scalar loop finishes the remaining bytes.
 */
#include "png_filter.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// For byte i: a is the byte one pixel to the left, b the one above, c the one above that.
inline int paeth(int a, int b, int c) {
    // These are the distances of the estimate a + b - c from a, b and c, with ties going to a,
    // then b. For a=10, b=20, c=12 (estimate 18): pa=8, pb=2, pc=6, so b is chosen.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int bOrC = pb <= pc ? b : c;
    return (pa <= pb) & (pa <= pc) ? a : bOrC;
}

// Differences wrap modulo 256 and are read back as a signed byte, so 250 scores 6, just as -6
// would.
inline uint32_t magnitude(int filtered) { return uint32_t(std::abs(int(int8_t(uint8_t(filtered))))); }

struct Sums {
    // type[t] scores PNG filter type t: none, sub, up, average, Paeth.
    uint32_t type[5] = {};
};

// The five sums for bytes [from, length): the plain form, and the tail of the vector form.
void addSums(const uint8_t* x, const uint8_t* a, const uint8_t* b, const uint8_t* c, size_t from, size_t length,
             Sums& sums) {
    for (size_t i = from; i < length; ++i) {
        sums.type[0] += magnitude(x[i]);
        sums.type[1] += magnitude(x[i] - a[i]);
        sums.type[2] += magnitude(x[i] - b[i]);
        sums.type[3] += magnitude(x[i] - ((a[i] + b[i]) >> 1));
        sums.type[4] += magnitude(x[i] - paeth(a[i], b[i], c[i]));
    }
}

#if defined(__SSE2__)
inline __m128i load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

inline __m128i select(__m128i mask, __m128i ifSet, __m128i ifClear) {
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

inline __m128i absolute16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// Paeth's prediction for eight bytes widened to 16 bits, the same choice as paeth().
inline __m128i paeth8(__m128i a, __m128i b, __m128i c) {
    // bc + ac equals a + b - 2c, so pc matches the scalar form. In 16 bits the values stay within
    // ±510.
    const __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
    const __m128i pa = absolute16(bc), pb = absolute16(ac), pc = absolute16(_mm_add_epi16(bc, ac));
    // Lanes where a loses hold all bits set, and select picks lane by lane.
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i bOrC = select(_mm_cmpgt_epi16(pb, pc), c, b);
    return select(notA, bOrC, a);
}

inline __m128i paeth16(__m128i a, __m128i b, __m128i c) {
    const __m128i zero = _mm_setzero_si128();
    // Widening with zeros keeps the differences from wrapping. The results are input bytes, so
    // packus narrows them back unchanged.
    const __m128i low = paeth8(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
    const __m128i high = paeth8(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
    return _mm_packus_epi16(low, high);
}

inline __m128i average16(__m128i a, __m128i b) {  // floor((a + b) / 2); the instruction rounds up
    // avg_epu8 gives (a + b + 1) >> 1. The low bit of a xor b is 1 exactly when a + b is odd. For
    // a=3, b=4 this gives 4 - 1 = 3.
    return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}

// The sum of sixteen magnitudes, in the two halves of the result: |d| as a signed byte is the
// smaller of d and -d as unsigned bytes.
inline __m128i magnitudes(__m128i x, __m128i prediction) {
    const __m128i d = _mm_sub_epi8(x, prediction);
    const __m128i zero = _mm_setzero_si128();
    // sad against zero sums each group of eight bytes into a 64-bit lane. For d=250, min(250, 6)
    // gives 6.
    return _mm_sad_epu8(_mm_min_epu8(d, _mm_sub_epi8(zero, d)), zero);
}

size_t addSumsVector(const uint8_t* x, const uint8_t* a, const uint8_t* b, const uint8_t* c, size_t length,
                     Sums& sums) {
    __m128i total[5] = {};
    size_t i = 0;
    // Only whole 16-byte blocks are handled here; the returned count tells addSums where to start.
    for (; i + 16 <= length; i += 16) {
        const __m128i xv = load(x + i), av = load(a + i), bv = load(b + i), cv = load(c + i);
        total[0] = _mm_add_epi64(total[0], magnitudes(xv, _mm_setzero_si128()));
        total[1] = _mm_add_epi64(total[1], magnitudes(xv, av));
        total[2] = _mm_add_epi64(total[2], magnitudes(xv, bv));
        total[3] = _mm_add_epi64(total[3], magnitudes(xv, average16(av, bv)));
        total[4] = _mm_add_epi64(total[4], magnitudes(xv, paeth16(av, bv, cv)));
    }
    for (int t = 0; t < 5; ++t)
        sums.type[t] += uint32_t(_mm_cvtsi128_si32(total[t])) + uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(total[t], 8)));
    return i;
}
#endif

}  // namespace

void PngRowFilter::filter(const uint8_t* row, const uint8_t* above, size_t length, int step, uint8_t* out) {
    // Only the padding is cleared: the copies write every other byte.
    row_.resize(length + step);
    above_.resize(length + step);
    std::fill_n(row_.begin(), step, uint8_t(0));
    std::copy(row, row + length, row_.begin() + step);
    if (above) {
        std::fill_n(above_.begin(), step, uint8_t(0));
        std::copy(above, above + length, above_.begin() + step);
    } else {
        // For the first row, b and c are all zero, so up scores the same as none and Paeth reduces
        // to sub.
        std::fill(above_.begin(), above_.end(), uint8_t(0));
    }
    // x and b start step bytes in, while a and c start at the unshifted buffers, so a[i] is x[i -
    // step].
    const uint8_t* x = row_.data() + step;
    const uint8_t* a = row_.data();
    const uint8_t* b = above_.data() + step;
    const uint8_t* c = above_.data();

    Sums sums;
    size_t done = 0;
#if defined(__SSE2__)
    done = addSumsVector(x, a, b, c, length, sums);
#endif
    addSums(x, a, b, c, done, length, sums);
    uint8_t best = 0;
    // Strict < keeps the lowest type on ties. For example, an all-zero row gets type 0.
    for (uint8_t t = 1; t < 5; ++t)
        if (sums.type[t] < sums.type[best]) best = t;

    // out must hold length + 1 bytes.
    out[0] = best;
    uint8_t* filtered = out + 1;
    size_t i = 0;
    switch (best) {
    case 0: std::copy(x, x + length, filtered); break;
    case 1: for (; i < length; ++i) filtered[i] = uint8_t(x[i] - a[i]); break;
    case 2: for (; i < length; ++i) filtered[i] = uint8_t(x[i] - b[i]); break;
    case 3: for (; i < length; ++i) filtered[i] = uint8_t(x[i] - ((a[i] + b[i]) >> 1)); break;
    default:
#if defined(__SSE2__)
        // This is the same 16-byte Paeth as the scoring, so the stored bytes are the ones that
        // were scored.
        for (; i + 16 <= length; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(filtered + i),
                             _mm_sub_epi8(load(x + i), paeth16(load(a + i), load(b + i), load(c + i))));
#endif
        for (; i < length; ++i) filtered[i] = uint8_t(x[i] - paeth(a[i], b[i], c[i]));
        break;
    }
}
