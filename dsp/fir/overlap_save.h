#pragma once

#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/fir/state.h"

namespace dsp {

/// The FFT path of FirFilter, for a single-rate filter that has one. The arrays do not overlap, and nothing is tested.
///
/// A transform that fails ends the call with its status. The blocks before it have then been written, and the history
/// has advanced unless it was the first of several.
template <class Family>
DspStatus FirFilterFft(FirState* state, const ComplexF32* src, ComplexF32* dst, int32_t count);
DSP_FAMILY_NAMES(FirFilterFft);

}  // namespace dsp
