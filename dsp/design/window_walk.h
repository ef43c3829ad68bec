// The walk of every 128-bit window kernel: from both ends of an array toward its middle. The walk knows nothing of the
// window; it draws the weights, in order, from functions that it is given.
#pragma once

#include <cstring>

#include "dsp/core/alignment.h"
#include "dsp/core/vector.h"

namespace dsp {

/// The first and the last element of a source and of a destination, and how many are weighted at each end.
template <class T>
struct WindowEnds {
  const T* srcLow;
  const T* srcHigh;
  T* dstLow;
  T* dstHigh;
  int32_t half;

  /// Multiplies the value V that starts `lowOffset` elements after the first, and that which starts `highOffset`
  /// elements before the last.
  template <class V, Access Low, Access High, class Weight>
  DSP_INLINE void Weigh(int32_t lowOffset, Weight lowWeight, int32_t highOffset, Weight highWeight) const {
    const V low = Load<V, Low>(srcLow + lowOffset);
    const V high = Load<V, High>(srcHigh - highOffset);
    Store<Low>(dstLow + lowOffset, low * lowWeight);
    Store<High>(dstHigh - highOffset, high * highWeight);
  }

  DSP_INLINE bool LowIsAligned() const { return IsAligned(srcLow, sizeof(F64x2)) && IsAligned(dstLow, sizeof(F64x2)); }

  /// Whether the first and the last vector of both arrays are aligned.
  DSP_INLINE bool AreAligned() const {
    return LowIsAligned() && IsAligned(srcHigh + 1, sizeof(F64x2)) && IsAligned(dstHigh + 1, sizeof(F64x2));
  }
};

template <class T>
DSP_INLINE WindowEnds<T> InPlace(T* low, T* high, int32_t half) {
  return {low, high, low, high, half};
}

/// Copies the centre of an odd count, which no walk reaches, and returns the ends around it.
template <class T>
DSP_INLINE WindowEnds<T> AroundCopiedCentre(const T* srcLow, const T* srcHigh, T* dstLow, T* dstHigh, int32_t count) {
  const int32_t half = count / 2;
  if (count % 2 != 0) {
    std::memmove(static_cast<void*>(dstLow + half), static_cast<const void*>(srcLow + half), sizeof(T));
  }
  return {srcLow, srcHigh, dstLow, dstHigh, half};
}

/// Real elements: two at each end per step, by `nextPair()`, and one more by `lastWeight()` if the half is odd.
template <class NextPair, class LastWeight>
DSP_INLINE void WalkPairs(WindowEnds<double> ends, NextPair nextPair, LastWeight lastWeight) {
  WithAccess<Access::Unaligned>(ends.AreAligned(), [&]<Access A>() DSP_INLINE_LAMBDA {
    for (int32_t n = 0; n + 1 < ends.half; n += 2) {
      const F64x2 weights = nextPair();
      ends.Weigh<F64x2, A, A>(n, weights, n + 1, Reversed(weights));
    }
  });
  if (ends.half % 2 != 0) {
    const double weight = lastWeight();
    ends.Weigh<double, Access::Unaligned, Access::Unaligned>(ends.half - 1, weight, ends.half - 1, weight);
  }
}

/// Complex elements, each of which fills a vector: one at each end per step, or two while they last.
template <Access Low, Access High, bool InTwos = false, class NextWeight>
DSP_INLINE void WalkComplex(WindowEnds<ComplexF64> ends, NextWeight nextWeight) {
  int32_t n = 0;
  const auto weighNext = [&]() DSP_INLINE_LAMBDA {
    const double weight = nextWeight();
    ends.Weigh<F64x2, Low, High>(n, weight, n, weight);
    ++n;
  };
  while (InTwos && n + 1 < ends.half) {
    weighNext();
    weighNext();
  }
  while (n < ends.half) weighNext();
}

/// Elements of either kind, one at each end per step. The weights are extended, and only the products are rounded to
/// double.
template <class T, class NextWeight>
DSP_INLINE void WalkExtended(WindowEnds<T> ends, NextWeight nextWeight) {
  constexpr int Parts = std::is_same_v<T, ComplexF64> ? 2 : 1;
  const auto weigh = [](const void* src, void* dst, long double weight) DSP_INLINE_LAMBDA {
    for (int part = 0; part < Parts; ++part) {
      const long double product = Load<double>(static_cast<const double*>(src) + part) * weight;
      Store(static_cast<double*>(dst) + part, static_cast<double>(product));
    }
  };
  for (int32_t n = 0; n < ends.half; ++n) {
    const long double weight = nextWeight();
    weigh(ends.srcLow + n, ends.dstLow + n, weight);
    weigh(ends.srcHigh - n, ends.dstHigh - n, weight);
  }
}

}  // namespace dsp
