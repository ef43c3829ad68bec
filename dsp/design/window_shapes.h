// What the windows' entries and kernels share.
#pragma once

#include "dsp/design/cosines.h"

namespace dsp {

/// A window of this length is two ends and a centre, with nothing between them to compute.
inline constexpr int32_t ShortestWindow = 3;

DSP_INLINE void ClearEnds(double* data, int32_t count) {
  Store(data, 0.0);
  Store(data + count - 1, 0.0);
}

/// θ, the angle from one element to the next.
DSP_INLINE double WindowAngle(int32_t count) { return TwoPi / (count - 1); }

/// What the Bartlett weight gains from one element to the next.
DSP_INLINE double BartlettStep(int32_t count) { return 2.0 / (count - 1); }

/// The Blackman weight from h = cos(nθ)/2 alone, since cos(2nθ) = 8h² − 1.
template <class V, class Real>
DSP_INLINE V BlackmanWeight(V h, Real alpha) {
  return ((alpha + Real{0.5}) - h) + (h * h) * (-4 * alpha);
}

}  // namespace dsp
