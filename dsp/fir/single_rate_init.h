// Creating a filter that keeps the rate.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/fir/state.h"

namespace dsp {

/// Creates a filter for the family's FirFilter, which FirFree releases. `dlyLine` is the first history, `tapsLen`
/// samples with the newest first, or null for silence. Long calls go through transforms of 2^fftOrder points; with a
/// negative `fftOrder` every call is computed directly.
///
/// In this order: StatusNullPointer for a null `state` or `taps`, StatusBadTapCount, StatusBadLength for an order above
/// 30 or a transform shorter than 2·tapsLen − 1, and StatusNoMemory if the heap has no room or a size does not fit an
/// int32. `*state` is then left as it was.
template <class Family>
DspStatus FirSrInit(FirState** state, const ComplexF32* taps, int32_t tapsLen, const ComplexF32* dlyLine,
                    int32_t fftOrder);
DSP_FAMILY_NAMES(FirSrInit);

}  // namespace dsp
