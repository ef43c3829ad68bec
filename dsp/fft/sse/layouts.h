// The two layouts in which callers keep their points: interleaved samples, and separate arrays of real and imaginary
// parts. Only the first pass of a transform, which reads a source, and the last, which writes a sink, know which it is.
#pragma once

#include "dsp/core/alignment.h"
#include "dsp/fft/common/butterfly.h"

namespace dsp::sse {

using Block = Split<F32x4>;

/// How far ahead of its reads a first pass prefetches.
inline constexpr int PrefetchBytes = 256;

// A source hands out vectors of two interleaved samples:
//
//   Neighbours(a)     (x[a], x[a + 1])
//   Points(a, b)      (x[a], x[b])
//   Across(a, b)      (x[a], x[b]) and (x[a + 1], x[b + 1])
//
// PrefetchRun(a) asks for the run of sixteen points that lies PrefetchBytes past x[a]. `A` says how whole vectors are
// loaded; all other loads are narrower and need no alignment.

template <Access A = Access::Halves>
struct InterleavedSource {
  const ComplexF32* points;

  DSP_INLINE F32x4 Neighbours(ptrdiff_t a) const { return Load<F32x4, A>(points + a); }
  DSP_INLINE F32x4 Points(ptrdiff_t a, ptrdiff_t b) const { return LoadPairs(points + a, points + b); }
  DSP_INLINE Pair<F32x4> Across(ptrdiff_t a, ptrdiff_t b) const { return {Points(a, b), Points(a + 1, b + 1)}; }

  DSP_INLINE void PrefetchRun(ptrdiff_t a) const {
    Prefetch(points + a, PrefetchBytes);
    Prefetch(points + a, PrefetchBytes + CacheLineBytes);
  }
};

template <Access A = Access::Halves>
struct SeparateSource {
  const float* re;
  const float* im;

  DSP_INLINE F32x4 Neighbours(ptrdiff_t a) const { return ZipLow(LoadLowPair(re + a), LoadLowPair(im + a)); }
  DSP_INLINE F32x4 Points(ptrdiff_t a, ptrdiff_t b) const { return F32x4{re[a], im[a], re[b], im[b]}; }

  DSP_INLINE Pair<F32x4> Across(ptrdiff_t a, ptrdiff_t b) const {
    const F32x4 atA = Neighbours(a);
    const F32x4 atB = Neighbours(b);
    return {LowPairs(atA, atB), HighPairs(atA, atB)};
  }

  /// x[a] to x[a + 3], which in this layout are a split block as they stand.
  DSP_INLINE Block Four(ptrdiff_t a) const { return {Load<F32x4, A>(re + a), Load<F32x4, A>(im + a)}; }

  DSP_INLINE void PrefetchRun(ptrdiff_t a) const {
    Prefetch(re + a, PrefetchBytes);
    Prefetch(im + a, PrefetchBytes);
  }
};

template <Access A>
struct SeparateSink {
  float* re;
  float* im;

  DSP_INLINE void Put(ptrdiff_t point, const Block& z) const {
    Store<A>(re + point, z.re);
    Store<A>(im + point, z.im);
  }
};

}  // namespace dsp::sse
