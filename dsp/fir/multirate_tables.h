// The two tables of a multirate filter. Filtering only walks them.
//
// On a fine time axis, input i of a call lies at i·upFactor + upPhase and output r at r·downFactor + downPhase. An
// output is the sum of taps[k] times the input that lies k before it, wherever one does. Those inputs are consecutive,
// and at most tapsPerPhase: the output's window. The pattern repeats, so the tables describe one cycle of it.
#pragma once

#include "dsp/core/types.h"

namespace dsp {

/// A cycle consumes 4·downFactor inputs and produces 4·upFactor outputs.
inline constexpr int32_t FirMrCycleIterations = 4;

/// Where the windows of a cycle start, as steps in bytes:
///
///   | to window 0 | from 0 to 1 | from 1 to 2 | ... | from the last window to the start of the next cycle |
///
/// The first cycle starts at the oldest sample of the history. Steps may be zero, and the last may be negative.
struct FirMrPhaseTable {
  static constexpr int32_t BytesPerSample = sizeof(ComplexF32);

  const int32_t* entries;
  int32_t cycleOutputs;

  DSP_INLINE int32_t SamplesToWindow(int32_t output) const { return entries[output] / BytesPerSample; }
  DSP_INLINE int32_t SamplesToNextCycle() const { return SamplesToWindow(cycleOutputs); }
};

/// The taps of one output in the order of its window, oldest input first, and then zeros. A sample (xr, xi) times an
/// entry, part by part, gives the two terms of one part of its product with the tap.
struct FirMrRow {
  const ComplexF32* forReal;       ///< (re, −im) of each tap
  const ComplexF32* forImaginary;  ///< (im, re)
};

/// The rows of a cycle, as two matrices. The stride is even, so every row starts on a 16-byte boundary.
///
///   | forReal of output 0 | of output 1 | ... | forImaginary of output 0 | of output 1 | ... |
///   |<---- rowStride ---->|
struct FirMrCoeffTable {
  const ComplexF32* entries;
  int32_t cycleOutputs;
  int32_t rowStride;

  DSP_INLINE FirMrRow Row(int32_t output) const {
    return {entries + output * rowStride, entries + (cycleOutputs + output) * rowStride};
  }
};

}  // namespace dsp
