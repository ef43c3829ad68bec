#pragma once

#include "dsp/core/dispatch.h"
#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/fir/state.h"

namespace dsp {

/// Releases a filter of any family together with its transform specification, or neither if `ownsBlock` is 0.
/// StatusNullPointer for null, StatusWrongObject for anything but a filter.
DspStatus FirRelease(FirState* state);
DSP_NAME(FirFreeSse2, FirRelease);
DSP_NAME(FirFreeSse3, FirRelease);

extern const DispatchTable<decltype(FirRelease)> FirFreeDispatch;
DspStatus FirFree(FirState* state);

}  // namespace dsp
