// Symmetric windows, applied in place to `count` doubles at any alignment.
//
// Elements n and count − 1 − n are multiplied by the weight w[n], and the centre of an odd count is not touched. Below,
// θ = 2π/(count − 1). A null array gives StatusNullPointer, and then a count below 3 gives StatusBadLength.
//
// Hamming, Hann and the SSE families' Blackman use extended precision: for their first cosines, and Blackman for all of
// them from a count of 1026. They need the x87 unit at its full precision, as X87DefaultControl of fp_control.h sets
// it, and leave that to the caller. The plug-in sets it; a Windows thread may well start with less.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/core/types.h"

namespace dsp {

/// w[n] = 2n/(count − 1). The ends are overwritten with +0 in the AVX families, and in all when the count is 3.
template <class Family>
DspStatus WinBartlettF64InPlace(double* data, int32_t count);
DSP_FAMILY_NAMES(WinBartlettF64InPlace);

/// w[n] = (α + 1)/2 − cos(nθ)/2 − α·cos(2nθ)/2. When the count is 3 the ends are overwritten with +0.
template <class Family>
DspStatus WinBlackmanAlphaF64InPlace(double* data, int32_t count, double alpha);
DSP_FAMILY_NAMES(WinBlackmanAlphaF64InPlace);

/// The same with α = −(0.5/cos(θ/2))², which makes w[1] vanish as well as w[0]. A count below 4 gives StatusBadLength,
/// and is tested before the pointer.
template <class Family>
DspStatus WinBlackmanF64InPlace(double* data, int32_t count);
DSP_FAMILY_NAMES(WinBlackmanF64InPlace);

/// w[n] = 0.54 − 0.46·cos(nθ)
template <class Family>
DspStatus WinHammingF64InPlace(double* data, int32_t count);
DSP_FAMILY_NAMES(WinHammingF64InPlace);

/// w[n] = 0.5 − 0.5·cos(nθ)
template <class Family>
DspStatus WinHannF64InPlace(double* data, int32_t count);
DSP_FAMILY_NAMES(WinHannF64InPlace);

}  // namespace dsp
