// Evenly spaced samples of a cosine, at one product and one difference each.
#pragma once

#include <numbers>

#include "dsp/core/vector.h"

namespace dsp {

inline constexpr double Pi = std::numbers::pi;
inline constexpr double TwoPi = 2 * Pi;

/// The identity cos(x + d) = 2·cos d·cos x − cos(x − d), which holds for any magnitude and phase. V is a scalar, or a
/// vector whose lanes each follow their own x; d is the angle between the two terms held.
template <class V>
struct CosineRecurrence {
  V factor;  ///< 2·cos d
  V older;
  V newer;

  /// Moves on, and returns the term that this makes.
  DSP_INLINE V Extend() {
    const V next = MulSub(factor, newer, older);
    older = newer;
    newer = next;
    return next;
  }

  /// Moves on, and returns the term that this drops: the two first terms, and then each one that follows from them.
  DSP_INLINE V Take() {
    const V oldest = older;
    Extend();
    return oldest;
  }
};

/// The terms of `singles`, two at a time and rounded to double. `pairFactor` is 2·cos 2d.
template <class Real>
DSP_INLINE CosineRecurrence<F64x2> InPairs(CosineRecurrence<Real> singles, double pairFactor) {
  const auto take = [&]() DSP_INLINE_LAMBDA { return static_cast<double>(singles.Take()); };
  return {Broadcast<F64x2>(pairFactor), F64x2{take(), take()}, F64x2{take(), take()}};
}

}  // namespace dsp
