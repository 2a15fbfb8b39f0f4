// Four doubles a vector: compiled with -mavx2 -mfma, run only where both are present.
#include <immintrin.h>
#include <sleef.h>

#include "ephemeris/series/series_simd.h"

namespace kv {
namespace {

using Vec = __m256d;
constexpr int kWidth = 4;

[[gnu::always_inline]] inline Vec Load(const double* p) { return _mm256_loadu_pd(p); }
[[gnu::always_inline]] inline void Store(double* p, Vec v) { _mm256_storeu_pd(p, v); }
[[gnu::always_inline]] inline Vec Broadcast(double x) { return _mm256_set1_pd(x); }
// Pairs 0 and 2 in one register, 1 and 3 in the other: unpacking gives the lanes in order.
[[gnu::always_inline]] inline void LoadPairs(const double* pairs, const std::uint16_t* index, Vec& c, Vec& s) {
    const Vec p02 = _mm256_loadu2_m128d(pairs + index[2], pairs + index[0]);
    const Vec p13 = _mm256_loadu2_m128d(pairs + index[3], pairs + index[1]);
    c = _mm256_unpacklo_pd(p02, p13);
    s = _mm256_unpackhi_pd(p02, p13);
}
[[gnu::always_inline]] inline void StorePairs(double* out, Vec c, Vec s) {
    const Vec p02 = _mm256_unpacklo_pd(c, s);
    const Vec p13 = _mm256_unpackhi_pd(c, s);
    _mm256_storeu_pd(out, _mm256_permute2f128_pd(p02, p13, 0x20));
    _mm256_storeu_pd(out + 4, _mm256_permute2f128_pd(p02, p13, 0x31));
}
[[gnu::always_inline]] inline void SinCosVec(Vec x, Vec& s, Vec& c) {
    const Sleef___m256d_2 r = Sleef_sincosd4_u10(x);
    s = r.x;
    c = r.y;
}
[[gnu::always_inline]] inline void SinCosVecFast(Vec x, Vec& s, Vec& c) {
    const Sleef___m256d_2 r = Sleef_sincosd4_u35(x);
    s = r.x;
    c = r.y;
}

}  // namespace
}  // namespace kv

#define KV_SERIES_SET SeriesInstructionSet::Avx2
#define KV_SERIES_NAME "AVX2"
#include "ephemeris/series/series_simd_kernels.inc"

namespace kv {
const SeriesKernels& SeriesKernelsAvx2() { return kKernels; }
}  // namespace kv
