// Elements as a permutation sees them: a width and nothing else. Types of one width so share one code, and no value
// passes through a floating-point register that could change a NaN.
#pragma once

#include <type_traits>

#include "dsp/core/vector.h"
#include "dsp/fft/common/bit_reverse_tables.h"

namespace dsp {

template <size_t Width>
struct RawElement {
  std::byte bytes[Width];
};

template <class T>
DSP_INLINE auto* AsRaw(T* elements) {
  using Raw = RawElement<sizeof(T)>;
  return reinterpret_cast<std::conditional_t<std::is_const_v<T>, const Raw, Raw>*>(elements);
}

/// Copies an element in 32-bit moves.
template <size_t Width>
DSP_INLINE void CopyByWords(const RawElement<Width>& src, RawElement<Width>& dst) {
  DSP_UNROLL
  for (size_t at = 0; at < Width; at += sizeof(uint32_t)) Store(dst.bytes + at, Load<uint32_t>(src.bytes + at));
}

/// The bit reversal of an array that is too short for a table.
template <size_t Width>
DSP_INLINE void BitReverseDirectly(const RawElement<Width>* src, RawElement<Width>* dst, int32_t count) {
  const int32_t order = __builtin_ctz(count);
  for (int32_t i = 0; i < count; ++i) CopyByWords(src[i], dst[ReverseBits(i, order)]);
}

}  // namespace dsp
