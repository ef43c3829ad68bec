// The names of the AVX families' straight-line kernels. Up to eight points, those of Avx2 are those of Avx.
#pragma once

#include "dsp/fft/common/small_kernels.h"

namespace dsp {

DSP_TINY_DFT_NAMES(Avx);

DSP_DFT_NAMES(4, Avx);
DSP_DFT_NAMES(8, Avx);
DSP_DFT_NAMES(16, Avx);
DSP_DFT_NAMES(32, Avx);
DSP_DFT_NAMES(64, Avx);

DSP_DFT_NAMES(4, Avx2);
DSP_DFT_NAMES(8, Avx2);
DSP_DFT_NAMES(16, Avx2);
DSP_DFT_NAMES(32, Avx2);
DSP_DFT_NAMES(64, Avx2);

}  // namespace dsp
