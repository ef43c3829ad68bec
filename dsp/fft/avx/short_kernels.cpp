// The kernels of up to eight points. They fuse nothing, so one build serves both AVX families.
#include "dsp/fft/common/kernel_entries.h"

namespace dsp {

DSP_INSTANTIATE_TINY_DFTS();
DSP_INSTANTIATE_DFTS(4);
DSP_INSTANTIATE_DFTS(8);

}  // namespace dsp
