// Running a filter of either kind.
#pragma once

#include "dsp/core/dispatch.h"
#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/fir/state.h"

namespace dsp {

/// Filters the next piece of a stream. An iteration is one sample in and out of a single-rate filter, and downFactor
/// samples in and upFactor out of a multirate one. Where a stream is cut into calls changes only the rounding.
///
/// The arrays are the same or do not overlap, and need only the alignment of a float. A single-rate filter serves the
/// family that created it. Nothing is allocated, except by a multirate filter that works in place and whose upFactor is
/// above its downFactor or above 4096.
///
/// In this order: StatusNullPointer, StatusBadLength if `iterations` is not positive, StatusWrongObject for anything
/// but a filter, StatusBadLength if the byte length of a multirate filter's input or output does not fit an int32, and
/// StatusNoMemory. Nothing has changed after these. The FFT path also passes on the status of a transform that fails,
/// and the blocks before it have then been written (overlap_save.h).
template <class Family>
DspStatus FirFilter(const ComplexF32* src, ComplexF32* dst, int32_t iterations, FirState* state);
DSP_FAMILY_NAMES(FirFilter);

extern const DispatchTable<decltype(FirFilter<Sse2>)> FirFilterDispatch;
DspStatus FirFilter(const ComplexF32* src, ComplexF32* dst, int32_t iterations, FirState* state);

}  // namespace dsp
