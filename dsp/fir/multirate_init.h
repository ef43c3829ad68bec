// Creating a filter that resamples.
#pragma once

#include "dsp/core/dispatch.h"
#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/fir/state.h"

namespace dsp {

/// Creates a filter that places each input at `upPhase` among `upFactor` zeros, applies the taps, and keeps the result
/// at `downPhase` of every `downFactor`. `dlyLine` is the first history, ⌈tapsLen / upFactor⌉ samples with the newest
/// first, or null for silence. All families build the same filter, which FirFree releases.
///
/// In this order: StatusNullPointer for a null `state` or `taps`, StatusBadTapCount, StatusBadFactor, StatusBadPhase,
/// and StatusNoMemory if the heap has no room or a size does not fit an int32. `*state` is then left as it was.
template <class Family>
DspStatus FirMrInit(FirState** state, const ComplexF32* taps, int32_t tapsLen, int32_t upFactor, int32_t upPhase,
                    int32_t downFactor, int32_t downPhase, const ComplexF32* dlyLine);
DSP_FAMILY_NAMES(FirMrInit);

extern const DispatchTable<decltype(FirMrInit<Sse2>)> FirMrInitDispatch;
DspStatus FirMrInit(FirState** state, const ComplexF32* taps, int32_t tapsLen, int32_t upFactor, int32_t upPhase,
                    int32_t downFactor, int32_t downPhase, const ComplexF32* dlyLine);

/// The body of FirMrInit, which takes its arguments as valid and fails only with StatusNoMemory.
template <class Family>
DspStatus FirMrBuild(FirState** state, const ComplexF32* taps, int32_t tapsLen, int32_t upFactor, int32_t upPhase,
                     int32_t downFactor, int32_t downPhase, const ComplexF32* dlyLine, uint32_t tag);
DSP_FAMILY_NAMES(FirMrBuild);

}  // namespace dsp
