// Building and releasing a transform specification.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/fft/common/spec.h"

namespace dsp {

/// Builds a specification for 2^order points, with its tables, in one block of the library's.
/// StatusNullPointer for a null `spec`, StatusBadLength for an order outside 0 to 30, StatusNoMemory if the block is
/// too large for the allocator or for the heap; `*spec` is then left as it was.
template <class Family>
DspStatus FftSpecInit(FftSpecC32** spec, int32_t order, int32_t fwdScaleFlag, int32_t invScaleFlag, float scaleFactor);
DSP_FAMILY_NAMES(FftSpecInit);

/// The bytes that FftSpecBuild needs for an order from 0 to 30. The highest orders need more than an int32 can count.
template <class Family>
int64_t FftSpecBytes(int32_t order);
DSP_FAMILY_NAMES(FftSpecBytes);

/// Builds the same specification in the caller's storage, which starts on a 64-byte boundary and stays the caller's.
template <class Family>
FftSpecC32* FftSpecBuild(void* storage, int32_t order, int32_t fwdScaleFlag, int32_t invScaleFlag, float scaleFactor);
DSP_FAMILY_NAMES(FftSpecBuild);

/// Clears the specification's `id`, and frees its block if that is the library's.
/// StatusNullPointer for null, StatusWrongObject for anything but a live specification.
DspStatus FftSpecFree(FftSpecC32* spec);
DSP_NAME(FftSpecFreeSse2, FftSpecFree);
DSP_NAME(FftSpecFreeSse3, FftSpecFree);

}  // namespace dsp
