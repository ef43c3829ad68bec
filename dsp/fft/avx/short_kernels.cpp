// The kernels of up to eight points. They fuse nothing, so one build serves both AVX families.
#include "dsp/fft/common/small_dft.h"
#include "dsp/fft/common/small_kernels.h"

namespace dsp {
namespace {

template <Direction D, int Length, class Scale>
DSP_INLINE void ShortKernel(const ComplexF32* src, ComplexF32* dst, Scale scale) {
  if constexpr (Length == 1) Dft1Kernel(src, dst, scale);
  if constexpr (Length == 2) Dft2Kernel(src, dst, scale);
  if constexpr (Length == 4) Dft4Kernel<D>(src, dst, scale);
  if constexpr (Length == 8) Dft8Kernel<D, Access::Unaligned>(src, dst, scale);
}

}  // namespace

template <class Family, Direction D, int Length>
void DftC32(const ComplexF32* src, ComplexF32* dst) {
  ShortKernel<D, Length>(src, dst, Unscaled{});
}

template <class Family, Direction D, int Length>
void DftScaledC32(const ComplexF32* src, ComplexF32* dst, float factor) {
  ShortKernel<D, Length>(src, dst, ScaledBy{factor});
}

DSP_INSTANTIATE_TINY_DFTS();
DSP_INSTANTIATE_DFTS(4);
DSP_INSTANTIATE_DFTS(8);

}  // namespace dsp
