#pragma once

#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/fir/state.h"

namespace dsp {

/// The multirate path of FirFilter: `iterations`·downFactor samples in, `iterations`·upFactor out. The arrays do not
/// overlap. It tests nothing and always answers StatusOk.
template <class Family>
DspStatus FirMrFilter(FirState* state, const ComplexF32* src, ComplexF32* dst, int32_t iterations);
DSP_FAMILY_NAMES(FirMrFilter);

}  // namespace dsp
