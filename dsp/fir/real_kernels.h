// Kernels of filters on real samples: one step of a single-rate filter, and three ways to resample a block.
//
// They test nothing, and each is one code in all families. Positions, offsets and strides count floats; a window is
// `tapsLen` ≥ 1 consecutive inputs, oldest first, and nothing outside the windows is read. The block kernels return the
// position for a following call, and do nothing else for a count of 0. Where they take fewer than four taps, the
// decimating and the general kernel sum in extended precision and round once.
#pragma once

#include "dsp/core/family.h"
#include "dsp/fir/state.h"

namespace dsp {

/// Takes in `sample` and stores the next output. Only four fields of `state` are used, and its two arrays hold floats:
/// `reversedTaps` has `tapsLen` of them on a 16-byte boundary, and `delayLine` holds its ring of `tapsLen` twice over,
/// so that the window from `linePos` never wraps.
void FirStepF32(FirState* state, float sample, float* out);
DSP_FAMILY_ALIASES(FirStepF32);

/// Four outputs from each window, for a count that is a multiple of 4. Each entry of the table [offsets, offsetsEnd)
/// moves the position on to a window and has 4·tapsLen coefficients, four for each input in turn; `coeffs` lies on a
/// 16-byte boundary. After the last entry, the one at `offsetsEnd` is added too and both tables start again.
int32_t FirInterpKernelF32(const float* coeffs, const float* src, float* dst, int32_t count, const int32_t* offsets,
                           const int32_t* offsetsEnd, int32_t position, int32_t tapsLen);
DSP_FAMILY_ALIASES(FirInterpKernelF32);

/// One output from each of the windows that lie `stride` apart, for a count that is a multiple of 4. From four taps up
/// `coeffs` is one row on a 16-byte boundary. With fewer it is four rows, which the outputs take in rotation.
int32_t FirDecimKernelF32(const float* coeffs, const float* src, float* dst, int32_t count, int32_t position,
                          int32_t tapsLen, int32_t stride);
DSP_FAMILY_ALIASES(FirDecimKernelF32);

/// One output from each entry of the table [offsets, offsetsEnd), which places a window relative to `base` and has a
/// row of `tapsLen` coefficients. After the last entry, the one at `offsetsEnd` moves the base on and both tables start
/// again. With fewer than four taps, the count and the length of the table are multiples of 4.
int32_t FirMrKernelF32(const float* coeffs, const float* src, float* dst, int32_t count, const int32_t* offsets,
                       const int32_t* offsetsEnd, int32_t base, int32_t tapsLen);
DSP_FAMILY_ALIASES(FirMrKernelF32);

}  // namespace dsp
