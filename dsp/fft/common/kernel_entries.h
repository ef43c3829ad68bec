// The one definition of DftC32 and DftScaledC32, for the files that emit kernels. Such a file supplies the body,
// `DftKernel<Family, D, Length>(src, dst, scale)`, for its kernels of more than eight points.
#pragma once

#include "dsp/fft/common/small_dft.h"
#include "dsp/fft/common/small_kernels.h"

namespace dsp {

template <class Family, Direction D, int Length>
void DftC32(const ComplexF32* src, ComplexF32* dst) {
  DftKernel<Family, D, Length>(src, dst, Unscaled{});
}

template <class Family, Direction D, int Length>
void DftScaledC32(const ComplexF32* src, ComplexF32* dst, float factor) {
  DftKernel<Family, D, Length>(src, dst, ScaledBy{factor});
}

}  // namespace dsp

/// Emits the three kernels of one and two points for the family being compiled.
#define DSP_INSTANTIATE_TINY_DFTS()                                 \
  DSP_INSTANTIATE(DftScaledC32<DSP_FAMILY, Direction::Forward, 1>); \
  DSP_INSTANTIATE(DftC32<DSP_FAMILY, Direction::Forward, 2>);       \
  DSP_INSTANTIATE(DftScaledC32<DSP_FAMILY, Direction::Forward, 2>)

/// Emits the four kernels of a greater length.
#define DSP_INSTANTIATE_DFTS(Length)                                     \
  DSP_INSTANTIATE(DftC32<DSP_FAMILY, Direction::Forward, Length>);       \
  DSP_INSTANTIATE(DftScaledC32<DSP_FAMILY, Direction::Forward, Length>); \
  DSP_INSTANTIATE(DftC32<DSP_FAMILY, Direction::Inverse, Length>);       \
  DSP_INSTANTIATE(DftScaledC32<DSP_FAMILY, Direction::Inverse, Length>)
