// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/pixel_blend.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef HALVO_WIDE_ROWS
#include <immintrin.h>
#endif

namespace halvo {

namespace {

#ifdef HALVO_WIDE_ROWS
// c + ByteMul(d, ia) on each of n pixels, eight at a time.
__attribute__((target("avx2"))) int64_t OverSolidWide(uint32_t* d, int64_t n, uint32_t c, uint32_t ia)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i a = _mm256_set1_epi16(short(ia));
    const __m256i s = _mm256_set1_epi32(int(c));
    int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(d + i);
        const __m256i v = _mm256_loadu_si256(at);
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), a);
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), a);
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), half), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), half), 8);
        _mm256_storeu_si256(at, _mm256_add_epi8(s, _mm256_packus_epi16(lo, hi)));
    }
    return i;
}
#endif

} // namespace

void BlendSolid(uint32_t* d, int64_t n, uint32_t colour, uint32_t coverage)
{
    const uint32_t c = coverage == 255 ? colour : ByteMul(colour, coverage);
    const uint32_t alpha = c >> 24;
    if (alpha == 255) {
        std::fill_n(d, n, c);
        return;
    }
    if (c == 0)
        return;
    const uint32_t ia = 255 - alpha;
    int64_t i = 0;
#ifdef HALVO_WIDE_ROWS
    if (n >= 8 && WideRows())
        i = OverSolidWide(d, n, c, ia);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i a = _mm_set1_epi16(short(ia));
    const __m128i s = _mm_set1_epi32(int(c));
    for (; i + 4 <= n; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(d + i);
        const __m128i v = _mm_loadu_si128(at);
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), a);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), a);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), half), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), half), 8);
        _mm_storeu_si128(at, _mm_add_epi8(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < n; ++i)
        d[i] = c + ByteMul(d[i], ia);
}


} // namespace halvo
