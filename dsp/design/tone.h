// The cosine tone generator. It asks the standard library for a few anchors and takes every other sample from a
// recurrence.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/status.h"
#include "dsp/core/types.h"

namespace dsp {

enum ToneHint : int32_t {
  ToneInBlocks = 1,  ///< fresh anchors every 2048 samples, so that rounding errors do not build up
  ToneRunning = 2,   ///< the whole array hangs on two anchors; any other value means the same
};

/// dst[n] = magnitude·cos(2π·frequency·n + *phase), at any alignment. `*phase` then becomes the phase of sample
/// `count`, so that the next call continues the tone.
///
/// The tests, in order: StatusNullPointer for `phase`; StatusBadToneMagnitude unless it is positive;
/// StatusBadToneFrequency unless it lies in [0, 0.5); StatusBadTonePhase unless it lies in [0, 2π); StatusNullPointer
/// for `dst`; StatusBadLength unless `count` is positive. A NaN lies in no range.
template <class Family>
DspStatus ToneF64(double* dst, int32_t count, double magnitude, double frequency, double* phase, int32_t hint);
DSP_FAMILY_NAMES(ToneF64);

/// How many samples ToneKernelF64 reads before its array.
inline constexpr int32_t ToneKernelSeeds = 8;

/// Continues a tone by at least one sample: dst[i] = factor·dst[i − 4] − dst[i − 8], unfused in every family. An array
/// on an 8-byte boundary is written past the caches.
void ToneKernelF64(double* dst, int32_t count, double factor);
DSP_FAMILY_ALIASES(ToneKernelF64);

}  // namespace dsp
