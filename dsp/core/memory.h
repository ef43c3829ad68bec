// Copy, move, zero and fill, with their arguments tested. Every routine of the library moves its blocks through these.
//
// A null pointer gives StatusNullPointer, the source first. Then a count that is not positive, or whose byte length
// does not fit an int32, gives StatusBadLength. No alignment is needed.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/core/types.h"

namespace dsp {

/// Copies `length` bytes. The two ranges must not overlap.
template <class Family>
DspStatus CopyBytesChecked(const void* src, void* dst, int32_t length);
DSP_FAMILY_NAMES(CopyBytesChecked);

/// Copies `count` samples. The two ranges must not overlap. The AVX families take any positive count.
template <class Family>
DspStatus CopyC32(const ComplexF32* src, ComplexF32* dst, int32_t count);
DSP_FAMILY_NAMES(CopyC32);

/// Copies `count` samples as if through a temporary array, so the two ranges may overlap.
template <class Family>
DspStatus MoveC32(const ComplexF32* src, ComplexF32* dst, int32_t count);
DSP_FAMILY_NAMES(MoveC32);

/// Clears `count` samples, or any other elements of 8 bytes.
template <class Family>
DspStatus ZeroC32(ComplexF32* dst, int32_t count);
DSP_FAMILY_NAMES(ZeroC32);

/// Clears `count` floats.
template <class Family>
DspStatus ZeroF32(float* dst, int32_t count);
DSP_FAMILY_NAMES(ZeroF32);

/// Writes `value` into `count` words.
template <class Family>
DspStatus SetU32(uint32_t value, uint32_t* dst, int32_t count);
DSP_FAMILY_NAMES(SetU32);

}  // namespace dsp
