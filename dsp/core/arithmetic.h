// Element-by-element arithmetic on arrays of any alignment.
//
// The routines that return a status answer StatusNullPointer for a null array, and then StatusBadLength for a count
// that is not positive. The others are the bodies beneath them and test nothing. Avx2 fuses one product into each part
// of a complex product; the other families round all four and give identical bits.
#pragma once

#include "dsp/core/dispatch.h"
#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/core/types.h"

namespace dsp {

/// dst[i] = src[i]·constant. The arrays are the same or do not overlap.
template <class Family>
DspStatus MulConstC32(const ComplexF32* src, ComplexF32 constant, ComplexF32* dst, int32_t count);
DSP_FAMILY_NAMES(MulConstC32);
DSP_NAME(MulConstC32Sse3Slot3, MulConstC32<Sse3>);

extern const DispatchTable<decltype(MulConstC32<Sse2>)> MulConstC32Dispatch;
DspStatus MulConstC32(const ComplexF32* src, ComplexF32 constant, ComplexF32* dst, int32_t count);

template <class Family>
void MulConstC32Kernel(const ComplexF32* src, ComplexF32 constant, ComplexF32* dst, int32_t count);
DSP_SSE_NAMES(MulConstC32Kernel);
DSP_NAME(MulConstC32KernelSse3Slot3, MulConstC32Kernel<Sse3>);

/// b[i] = a[i]·b[i]. The arrays are the same or do not overlap.
template <class Family>
DspStatus MulC32InPlaceChecked(const ComplexF32* a, ComplexF32* b, int32_t count);
DSP_FAMILY_NAMES(MulC32InPlaceChecked);

template <class Family>
void MulC32InPlace(const ComplexF32* a, ComplexF32* b, int32_t count);
DSP_SSE_NAMES(MulC32InPlace);

/// dst[i] = a[i]·b[i]. Any two of the arrays are the same or do not overlap.
template <class Family>
void MulC32(const ComplexF32* a, const ComplexF32* b, ComplexF32* dst, int32_t count);
DSP_NAME(MulC32Sse3, MulC32<Sse3>);
DSP_NAME(MulC32Sse41, MulC32<Sse41>);

/// Multiplies `count` floats by `factor`. A factor of 1 leaves them untouched; 0 clears them, NaNs included.
template <class Family>
DspStatus ScaleF32InPlace(float factor, float* data, int32_t count);
DSP_FAMILY_NAMES(ScaleF32InPlace);

template <class Family>
void MulF32ByScalar(float factor, float* data, int32_t count);
DSP_SSE_NAMES(MulF32ByScalar);

}  // namespace dsp
