// A filter reads the same inputs again and again, shifted a little further each time. Where the address of the inputs
// is known modulo 16, the shifted vectors are cut from aligned ones, which are loaded once.
#pragma once

#include "dsp/core/alignment.h"
#include "dsp/core/vector.h"

namespace dsp {

/// A skew is the number of floats, 0 to 3, by which inputs start past a 16-byte boundary. This one promises nothing.
inline constexpr int UnknownSkew = -1;

DSP_INLINE int SkewOf(const float* inputs) {
  constexpr int FloatBytes = sizeof(float);
  return IsAligned(inputs, FloatBytes) ? BytesPastBoundary(inputs, sizeof(F32x4)) / FloatBytes : UnknownSkew;
}

/// The four floats at `offset` among the `spanLen` floats at `span`. Nothing outside the span is read. The offset and
/// the length are meant to be constants, so that only one way of loading is compiled.
template <int Skew>
DSP_INLINE F32x4 LoadShifted(const void* span, int spanLen, int offset) {
  constexpr int Lanes = LaneCount<F32x4>;
  const float* floats = static_cast<const float*>(span);
  if (Skew == UnknownSkew) return Load<F32x4, Access::Halves>(floats + offset);

  const int shift = (Skew + offset) % Lanes;
  if (shift == 0) return Load<F32x4, Access::Aligned>(floats + offset);

  const int boundary = offset - shift;
  if (boundary < 0 || boundary + 2 * Lanes > spanLen) return Load<F32x4>(floats + offset);

  const auto low = Load<F32x4, Access::Aligned>(floats + boundary);
  const auto high = Load<F32x4, Access::Aligned>(floats + boundary + Lanes);
  const F32x4 middle = Pick<2, 3, 0, 1>(low, high);
  if (shift == 1) return Pick<1, 2, 1, 2>(low, middle);
  return shift == 2 ? middle : Pick<1, 2, 1, 2>(middle, high);
}

}  // namespace dsp
