// Lowpass design by the window method.
#pragma once

#include "dsp/core/dispatch.h"
#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/core/types.h"

namespace dsp {

/// The windows of windows.h, which says what they need of the x87 unit. Any other value means no window, and no error.
enum FirWindowKind : int32_t {
  FirWindowBartlett = 0,
  FirWindowBlackman = 1,  ///< with its alpha taken from the length
  FirWindowHamming = 2,
  FirWindowHann = 3,
};

/// Writes the `tapCount` taps of a linear-phase lowpass, at any alignment: the ideal response sin(2π·cutoff·t)/(π·t)
/// around the centre, times the window. The taps are exactly symmetric. Unless `normalise` is 0 they are scaled so that
/// their sum, the gain at zero frequency, has magnitude 1. `cutoff` is in cycles per sample. Accuracy falls off below a
/// cutoff of about 1e-6, where the rounding of the sines' start phase begins to count.
///
/// The tests, in order: StatusNullPointer for `taps`; StatusBadLength for fewer than 5 taps, or unless the cutoff lies
/// in (0, 0.5); and StatusNullPointer again if there is no memory for half the taps. These write nothing. Last comes
/// StatusBadLength if the normalising factor is not finite; `taps` then holds no filter. That happens only where the
/// gain at zero cancels to exactly 0: far below any useful cutoff the side taps are the roundings of the sines, much
/// the same at every cutoff, and at a few isolated cutoffs (near 3e-17 for 5 taps) the centre tap cancels them. All
/// other cutoffs succeed, down to the smallest double.
template <class Family>
DspStatus FirDesignLowpass(double cutoff, double* taps, int32_t tapCount, int32_t windowKind, int32_t normalise);
DSP_FAMILY_NAMES(FirDesignLowpass);

extern const DispatchTable<decltype(FirDesignLowpass<Sse2>)> FirDesignLowpassDispatch;
DspStatus FirDesignLowpass(double cutoff, double* taps, int32_t tapCount, int32_t windowKind, int32_t normalise);

}  // namespace dsp
