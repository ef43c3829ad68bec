// The shape of every element-by-element loop: single elements until the destination is aligned, blocks of vectors,
// and single elements again.
#pragma once

#include "dsp/core/alignment.h"
#include "dsp/core/vector.h"

namespace dsp {

template <class T>
inline constexpr int32_t ElementsPerVector = sizeof(WideF32) / sizeof(T);

/// The elements [begin, end) of a sweep that go in vectors.
struct VectorRange {
  int32_t begin = 0;
  int32_t end = 0;
};

/// As many steps of `step` elements as fit between `begin` and `count`.
DSP_INLINE VectorRange WholeSteps(int32_t begin, int32_t count, int32_t step) {
  return {begin, count - (count - begin) % step};
}

/// 128-bit blocks, for a count of at least `vectorsFrom`. They start at a 16-byte boundary of `dst` if single elements
/// can reach one.
template <int VectorsPerBlock, class T>
DSP_INLINE VectorRange SseRange(const T* dst, int32_t count, int32_t vectorsFrom) {
  if (count < vectorsFrom) return {};
  const int32_t head = IsAligned(dst, sizeof(T)) ? ElementsToBoundary(dst, sizeof(WideF32)) : 0;
  return WholeSteps(head, count, VectorsPerBlock * ElementsPerVector<T>);
}

/// Blocks of two 256-bit vectors from a 32-byte boundary of `dst`, if one fits. Avx2 does not look for the boundary
/// below a count of `avx2AlignsFrom`, and ends with half a block where it can.
template <class Family, class T>
DSP_INLINE VectorRange AvxRange(const T* dst, int32_t count, int32_t avx2AlignsFrom) {
  constexpr int32_t Block = 2 * ElementsPerVector<T>;
  const bool aligns = Is<Family, Avx> || count >= avx2AlignsFrom;
  const int32_t head = aligns ? ElementsToBoundary(dst, sizeof(WideF32)) : 0;
  if (count < head + Block || (aligns && !IsAligned(dst, sizeof(T)))) return {};
  return WholeSteps(head, count, Is<Family, Avx2> ? Block / 2 : Block);
}

/// Fills `dst` in ascending order: with the vectors `many(i)` inside `range`, and with the elements `one(i)` around it.
template <Access Stores, int VectorsPerBlock = 2, bool Prefetches = false, class T, class One, class Many>
DSP_INLINE void Sweep(T* dst, int32_t count, VectorRange range, One one, Many many) {
  static_assert(VectorsPerBlock <= 2);
  constexpr int32_t Step = ElementsPerVector<T>;
  int32_t i = 0;
  for (; i < range.begin; ++i) Store(dst + i, one(i));
  for (; range.end - i >= VectorsPerBlock * Step; i += VectorsPerBlock * Step) {
    if constexpr (Prefetches) PrefetchNonTemporal(dst + i, CacheLineBytes);
    Store<Stores>(dst + i, many(i));
    if constexpr (VectorsPerBlock == 2) Store<Stores>(dst + i + Step, many(i + Step));
  }
  for (; i < range.end; i += Step) Store<Stores>(dst + i, many(i));
  if constexpr (Stores == Access::Streaming) StoreFence();
  for (; i < count; ++i) Store(dst + i, one(i));
}

}  // namespace dsp
