/*
 * Checks an array, derives the cosines or the step from its length, and leaves the weighting to a
 * kernel. The check comes before any write, so a rejected call leaves the data as it was. Hamming
 * and Hann share one path for all families, while Bartlett and Blackman choose a kernel by family
 * at compile time.
 */
#include "dsp/design/windows.h"

#include <cmath>

#include "dsp/design/window_kernels.h"
#include "dsp/design/window_shapes.h"

namespace dsp {
namespace {

DspStatus CheckWindow(const double* data, int32_t count) {
  if (data == nullptr) return StatusNullPointer;
  return count < ShortestWindow ? StatusBadLength : StatusOk;
}

// The kernel is a template argument, so each window gets a direct call. Its three cosines are all
// doubles and the Blackman kernel takes them in another order, so a swap would still compile. For
// a count of 5, θ is π/2 and two elements are weighted at each end.
template <auto& Kernel>
DspStatus ApplyRaisedCosine(double* data, int32_t count, double amplitude) {
  if (const DspStatus status = CheckWindow(data, count); status != StatusOk) return status;
  const double angle = WindowAngle(count);
  const double cosine = std::cos(angle);
  Kernel(data, data + count - 1, count / 2, 2 * std::cos(2 * angle), amplitude * cosine, 2 * cosine);
  return StatusOk;
}

}  // namespace

template <class Family>
DspStatus WinBartlettF64InPlace(double* data, int32_t count) {
  if (const DspStatus status = CheckWindow(data, count); status != StatusOk) return status;
  // The AVX kernels deal with a count of 3 themselves.
  if constexpr (AvxFamily<Family>) {
    WinBartlettF64InPlaceKernel<Family>(data, count);
  } else if (count == ShortestWindow) {
    // Multiplying by 0 would keep a NaN and the sign of a negative element; storing does not.
    ClearEnds(data, count);
  } else {
    WinBartlettF64InPlaceKernel(data, data + count - 1, count / 2, BartlettStep(count));
  }
  return StatusOk;
}
DSP_INSTANTIATE(WinBartlettF64InPlace<DSP_FAMILY>);

template <class Family>
DspStatus WinBlackmanAlphaF64InPlace(double* data, int32_t count, double alpha) {
  if (const DspStatus status = CheckWindow(data, count); status != StatusOk) return status;
  if constexpr (AvxFamily<Family>) {
    WinBlackmanF64InPlaceKernel<Family>(data, count, alpha);
  } else if (count == ShortestWindow) {
    ClearEnds(data, count);
  } else {
    double* last = data + count - 1;
    const double angle = WindowAngle(count);
    const double cosine = std::cos(angle);
    // With source and destination the same, the kernel works in place and copies an odd centre
    // onto itself.
    WinBlackmanF64Kernel(data, last, data, last, count, alpha, BlackmanAmplitude * cosine, 2 * cosine,
                         2 * std::cos(2 * angle));
  }
  return StatusOk;
}
DSP_INSTANTIATE(WinBlackmanAlphaF64InPlace<DSP_FAMILY>);

template <class Family>
DspStatus WinBlackmanF64InPlace(double* data, int32_t count) {
  if (count <= ShortestWindow) return StatusBadLength;  // at 3 the divisor below is cos(π/2)
  const double root = 0.5 / std::cos(WindowAngle(count) / 2);
  // For a count of 5, root² is 0.5 and α is −0.5, so w[1] = 0.25 − 0.25 = 0. The null test is left
  // to this call.
  return WinBlackmanAlphaF64InPlace<Family>(data, count, -(root * root));
}
DSP_INSTANTIATE(WinBlackmanF64InPlace<DSP_FAMILY>);

template <class Family>
DspStatus WinHammingF64InPlace(double* data, int32_t count) {
  return ApplyRaisedCosine<WinHammingF64InPlaceKernel>(data, count, HammingAmplitude);
}
DSP_INSTANTIATE(WinHammingF64InPlace<DSP_FAMILY>);

template <class Family>
DspStatus WinHannF64InPlace(double* data, int32_t count) {
  return ApplyRaisedCosine<WinHannF64InPlaceKernel>(data, count, HannAmplitude);
}
DSP_INSTANTIATE(WinHannF64InPlace<DSP_FAMILY>);

}  // namespace dsp
