#pragma once

#include "dsp/core/status.h"
#include "dsp/fft/common/direction.h"
#include "dsp/fft/common/spec.h"

namespace dsp {

/// The complex transform of the 2^order points at `src` into `dst`, both in natural order, multiplied by the
/// specification's factor if its flag for the direction is set. The arrays are the same or do not overlap, and need
/// only the alignment of a float.
///
/// `work` holds workBytes + 63 bytes and serves one call at a time. If it is null, the call allocates what it needs.
///
/// In this order: StatusNullPointer for a null `spec`, StatusWrongObject if it is not live, StatusNullPointer for a
/// null array, StatusNoMemory if the work area cannot be allocated.
template <class Family, Direction D>
DspStatus FftC32(const ComplexF32* src, ComplexF32* dst, const FftSpecC32* spec, void* work);
DSP_FFT_FAMILY_NAMES(C32);

}  // namespace dsp
