// Eight doubles a vector: compiled with -mavx512f -mavx2 -mfma, run only where AVX-512F is
// present and enabled by the system.
#include <immintrin.h>
#include <sleef.h>

#include "ephemeris/series/series_simd.h"

namespace kv {
namespace {

using Vec = __m512d;
constexpr int kWidth = 8;

[[gnu::always_inline]] inline Vec Load(const double* p) { return _mm512_loadu_pd(p); }
[[gnu::always_inline]] inline void Store(double* p, Vec v) { _mm512_storeu_pd(p, v); }
[[gnu::always_inline]] inline Vec Broadcast(double x) { return _mm512_set1_pd(x); }
// Even pairs in one register, odd pairs in the other: unpacking gives the lanes in order.
[[gnu::always_inline]] inline void LoadPairs(const double* pairs, const std::uint16_t* index, Vec& c, Vec& s) {
    const __m256d p02 = _mm256_loadu2_m128d(pairs + index[2], pairs + index[0]);
    const __m256d p46 = _mm256_loadu2_m128d(pairs + index[6], pairs + index[4]);
    const __m256d p13 = _mm256_loadu2_m128d(pairs + index[3], pairs + index[1]);
    const __m256d p57 = _mm256_loadu2_m128d(pairs + index[7], pairs + index[5]);
    const Vec even = _mm512_insertf64x4(_mm512_castpd256_pd512(p02), p46, 1);
    const Vec odd = _mm512_insertf64x4(_mm512_castpd256_pd512(p13), p57, 1);
    c = _mm512_unpacklo_pd(even, odd);
    s = _mm512_unpackhi_pd(even, odd);
}
[[gnu::always_inline]] inline void StorePairs(double* out, Vec c, Vec s) {
    const Vec even = _mm512_unpacklo_pd(c, s);  // pairs 0, 2, 4, 6
    const Vec odd = _mm512_unpackhi_pd(c, s);   // pairs 1, 3, 5, 7
    const __m512i first = _mm512_set_epi64(11, 10, 3, 2, 9, 8, 1, 0);
    const __m512i second = _mm512_set_epi64(15, 14, 7, 6, 13, 12, 5, 4);
    _mm512_storeu_pd(out, _mm512_permutex2var_pd(even, first, odd));
    _mm512_storeu_pd(out + 8, _mm512_permutex2var_pd(even, second, odd));
}
[[gnu::always_inline]] inline void SinCosVec(Vec x, Vec& s, Vec& c) {
    const Sleef___m512d_2 r = Sleef_sincosd8_u10(x);
    s = r.x;
    c = r.y;
}
[[gnu::always_inline]] inline void SinCosVecFast(Vec x, Vec& s, Vec& c) {
    const Sleef___m512d_2 r = Sleef_sincosd8_u35(x);
    s = r.x;
    c = r.y;
}

}  // namespace
}  // namespace kv

#define KV_SERIES_SET SeriesInstructionSet::Avx512f
#define KV_SERIES_NAME "AVX-512F"
#include "ephemeris/series/series_simd_kernels.inc"

namespace kv {
const SeriesKernels& SeriesKernelsAvx512f() { return kKernels; }
}  // namespace kv
