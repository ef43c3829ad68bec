// Address and size arithmetic. Every boundary is a number of bytes and a power of two.
#pragma once

#include "dsp/core/types.h"

namespace dsp {

inline constexpr int32_t CacheLineBytes = 64;

/// How many bytes `pointer` lies past the last boundary.
DSP_INLINE int32_t BytesPastBoundary(const void* pointer, int32_t boundary) {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(pointer) & (boundary - 1));
}

/// How many bytes remain to the next boundary; 0 on a boundary.
DSP_INLINE int32_t BytesToBoundary(const void* pointer, int32_t boundary) {
  return -BytesPastBoundary(pointer, boundary) & (boundary - 1);
}

/// How many whole elements remain to the next boundary.
template <class T>
DSP_INLINE int32_t ElementsToBoundary(const T* pointer, int32_t boundary) {
  return BytesToBoundary(pointer, boundary) / static_cast<int32_t>(sizeof(T));
}

DSP_INLINE bool IsAligned(const void* pointer, int32_t boundary) { return BytesPastBoundary(pointer, boundary) == 0; }

/// `pointer`, moved up to the next boundary unless it lies on one.
DSP_INLINE std::byte* AlignUp(void* pointer, int32_t boundary) {
  return static_cast<std::byte*>(pointer) + BytesToBoundary(pointer, boundary);
}

/// The smallest multiple of `step`, which may be any positive number, that is not below `value`.
template <class Integer>
DSP_INLINE constexpr Integer RoundUp(Integer value, decltype(value) step) {
  return (value + step - 1) / step * step;
}

/// Whether `count` elements of type T have a byte length that is a positive int32.
template <class T>
DSP_INLINE constexpr bool IsValidCount(int64_t count) {
  return count > 0 && count <= INT32_MAX / static_cast<int64_t>(sizeof(T));
}

}  // namespace dsp
