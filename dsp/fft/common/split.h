// The split format, in which every transform keeps its intermediate results.
//
// Points are stored in blocks of as many as a vector has lanes, the real parts before the imaginary parts:
//
//   four lanes:   | r0 r1 r2 r3 | i0 i1 i2 i3 | r4 r5 r6 r7 | i4 i5 i6 i7 | ...
//   eight lanes:  | r0 ... r7   | i0 ... i7   | r8 ... r15  | i8 ... i15  | ...
//
// A complex product then needs no shuffle. A block takes the bytes that its points take as interleaved samples, so
// arrays in either format are addressed alike, by ComplexF32 pointers, and a pass may change the format in place.
#pragma once

#include "dsp/core/alignment.h"
#include "dsp/core/vector.h"

namespace dsp {

/// How the work area and the tables are reached. SSE arithmetic takes an operand from memory only if it is aligned, so
/// those families insist; AVX code loses nothing by not insisting.
constexpr Access WorkAccess = sizeof(WideF32) == 16 ? Access::Aligned : Access::Unaligned;

/// Whether every one of the arrays starts on the boundary of a 128-bit vector.
template <class... Elements>
DSP_INLINE bool VectorAligned(const Elements*... arrays) {
  return (IsAligned(arrays, sizeof(F32x4)) && ...);
}

/// One complex value per lane. V is a float vector, or a float.
template <class V>
struct Split {
  V re;
  V im;
};

template <class V>
DSP_INLINE Split<V> operator+(const Split<V>& a, const Split<V>& b) {
  return {a.re + b.re, a.im + b.im};
}

template <class V>
DSP_INLINE Split<V> operator-(const Split<V>& a, const Split<V>& b) {
  return {a.re - b.re, a.im - b.im};
}

/// `z`, for arithmetic that uses each part twice. The compiler would rather read a part from memory for each use, and
/// the loads, not the arithmetic, would then set the pace of a pass.
template <class V>
DSP_INLINE Split<V> LoadedOnce(Split<V> z) {
  KeepInRegisters(z.re, z.im);
  return z;
}

/// The block at `block`.
template <class V, Access A = Access::Aligned>
DSP_INLINE Split<V> LoadSplit(const void* block) {
  const auto* parts = static_cast<const float*>(block);
  return {Load<V, A>(parts), Load<V, A>(parts + LaneCount<V>)};
}

template <Access A = Access::Aligned, class V>
DSP_INLINE void StoreSplit(void* block, const Split<V>& z) {
  auto* parts = static_cast<float*>(block);
  Store<A>(parts, z.re);
  Store<A>(parts + LaneCount<V>, z.im);
}

/// Writes a block as interleaved samples.
template <Access A>
DSP_INLINE void StoreInterleaved(ComplexF32* samples, const Split<F32x4>& z) {
  Store<A>(samples, ZipLow(z.re, z.im));
  Store<A>(samples + 2, ZipHigh(z.re, z.im));
}

#ifdef __AVX__
/// The same for eight lanes. Zipping stays within the halves of a vector, and storing half by half sorts them for free.
template <Access A>
DSP_INLINE void StoreInterleaved(ComplexF32* samples, const Split<F32x8>& z) {
  static_assert(A == Access::Halves);
  const F32x8 low = ZipLow(z.re, z.im);
  const F32x8 high = ZipHigh(z.re, z.im);
  Store(samples, LowHalf(low));
  Store(samples + 2, LowHalf(high));
  Store(samples + 4, HighHalf(low));
  Store(samples + 6, HighHalf(high));
}
#endif

// A sink says where a pass leaves its results and in which format: Put(point, z) takes the block that starts at
// `point`.

template <Access A>
struct SplitSink {
  ComplexF32* points;

  template <class V>
  DSP_INLINE void Put(ptrdiff_t point, const Split<V>& z) const {
    StoreSplit<A>(points + point, z);
  }
};

template <Access A>
struct InterleavedSink {
  ComplexF32* points;

  template <class V>
  DSP_INLINE void Put(ptrdiff_t point, const Split<V>& z) const {
    StoreInterleaved<A>(points + point, z);
  }
};

}  // namespace dsp
