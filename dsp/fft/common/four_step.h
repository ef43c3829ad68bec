// The large transforms, for arrays that outgrow the cache:
//
//   1. put the whole array into bit-reversed order, tile by tile;
//   2. transform each of its contiguous rows, which leaves the row in the split format;
//   3. scale the row while it is still in the cache;
//   4. finish with radix-4 passes down the columns, one gathered block of columns at a time.
//
// Neither routine tests anything. `work` holds the specification's workBytes from a 64-byte boundary.
#pragma once

#include "dsp/fft/common/direction.h"
#include "dsp/fft/common/spec.h"

namespace dsp {

/// The transform of 2^order points, for an order above LastRowOrder, scaled if the direction's flag is set. The arrays
/// are the same or do not overlap.
template <class Family, Direction D>
void FftLargeC32(const FftSpecC32* spec, const ComplexF32* src, ComplexF32* dst, int32_t order, void* work);
DSP_FFT_FAMILY_NAMES(LargeC32);

/// Steps 2 to 4, in place, on points in bit-reversed order. A row that is itself too long goes one level deeper. Only
/// at `depth` 0 is the result interleaved; deeper levels leave the split format for the columns of the level above.
template <class Family, Direction D>
void FftLargeStepC32(const FftSpecC32* spec, ComplexF32* data, int32_t order, int32_t depth, void* work);
DSP_FFT_FAMILY_NAMES(LargeStepC32);

}  // namespace dsp
