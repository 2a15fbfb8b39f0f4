// Two doubles a vector: every x86-64.
#include <emmintrin.h>
#include <sleef.h>

#include "ephemeris/series/series_simd.h"

namespace kv {
namespace {

using Vec = __m128d;
constexpr int kWidth = 2;

[[gnu::always_inline]] inline Vec Load(const double* p) { return _mm_loadu_pd(p); }
[[gnu::always_inline]] inline void Store(double* p, Vec v) { _mm_storeu_pd(p, v); }
[[gnu::always_inline]] inline Vec Broadcast(double x) { return _mm_set1_pd(x); }
// With two lanes, each index gives one cos, sin pair; unpacking puts both cosines in c and both
// sines in s.
[[gnu::always_inline]] inline void LoadPairs(const double* pairs, const std::uint16_t* index, Vec& c, Vec& s) {
    const Vec p0 = _mm_loadu_pd(pairs + index[0]);
    const Vec p1 = _mm_loadu_pd(pairs + index[1]);
    c = _mm_unpacklo_pd(p0, p1);
    s = _mm_unpackhi_pd(p0, p1);
}
// The inverse of LoadPairs: writes cos, sin, cos, sin to four consecutive doubles.
[[gnu::always_inline]] inline void StorePairs(double* out, Vec c, Vec s) {
    _mm_storeu_pd(out, _mm_unpacklo_pd(c, s));
    _mm_storeu_pd(out + 2, _mm_unpackhi_pd(c, s));
}
// SLEEF's 1-ulp variant, which the ordered sums use.
[[gnu::always_inline]] inline void SinCosVec(Vec x, Vec& s, Vec& c) {
    const Sleef___m128d_2 r = Sleef_sincosd2_u10(x);
    s = r.x;
    c = r.y;
}
// The 3.5-ulp variant, used where sums may be taken in any order.
[[gnu::always_inline]] inline void SinCosVecFast(Vec x, Vec& s, Vec& c) {
    const Sleef___m128d_2 r = Sleef_sincosd2_u35(x);
    s = r.x;
    c = r.y;
}

}  // namespace
}  // namespace kv

// The included kernel file reads these macros to fill kKernels with this set and name.
#define KV_SERIES_SET SeriesInstructionSet::Sse2
#define KV_SERIES_NAME "SSE2"
#include "ephemeris/series/series_simd_kernels.inc"

namespace kv {
const SeriesKernels& SeriesKernelsSse2() { return kKernels; }
}  // namespace kv
