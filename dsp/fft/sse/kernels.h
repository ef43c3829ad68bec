// The names of the SSE families' straight-line kernels. The three families share one code, except that the scaled
// 16-point kernels of Sse2 scale their results, and those of Sse3 and Sse41 the terms of their last butterflies.
#pragma once

#include "dsp/fft/common/small_kernels.h"

#define DSP_SSE_DFT_NAMES(Length) \
  DSP_DFT_NAMES(Length, Sse2);    \
  DSP_DFT_NAMES(Length, Sse3);    \
  DSP_DFT_NAMES(Length, Sse41)

namespace dsp {

DSP_TINY_DFT_NAMES(Sse2);
DSP_TINY_DFT_NAMES(Sse3);
DSP_SSE_DFT_NAMES(4);
DSP_SSE_DFT_NAMES(8);
DSP_SSE_DFT_NAMES(16);
DSP_SSE_DFT_NAMES(32);

}  // namespace dsp
