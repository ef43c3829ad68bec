// The transform of points that already stand in bit-reversed order, up to its last pass. The first pass takes runs of
// consecutive points through two stages at once, and its narrow loads make the alignment of the source irrelevant. The
// scratch may lie over an interleaved source.
#pragma once

#include "dsp/fft/sse/later_passes.h"

namespace dsp::sse {

/// Makes a 16-point transform of each run of the `count` points from `first` on.
template <Direction D, bool Prefetches, class Source>
DSP_INLINE Stage Radix16Runs(Source source, ptrdiff_t first, int32_t count, const float* twiddles,
                             ComplexF32* scratch) {
  for (ptrdiff_t run = first; run < first + count; run += 4 * Lanes) {
    if constexpr (Prefetches) source.PrefetchRun(run);
    const auto low = ConsecutiveBlocks<D>(source, run);
    const auto high = ConsecutiveBlocks<D>(source, run + 2 * Lanes);
    PutLegs(Scratch{scratch}, run, Lanes, Radix4Step<D>(low, high, twiddles));
  }
  return Stage{Lanes, twiddles}.Next();
}

/// Makes an 8-point transform of each run, two runs to a step.
template <Direction D, class Source>
DSP_INLINE Stage Radix8Runs(Source source, int32_t length, const float* twiddles, ComplexF32* scratch) {
  constexpr int RunPoints = 2 * Lanes;
  for (ptrdiff_t run = 0; run < length; run += 2 * RunPoints) {
    PutPair(Scratch{scratch}, run, Lanes, Radix2Step<D>(ConsecutiveBlocks<D>(source, run)));
    PutPair(Scratch{scratch}, run + RunPoints, Lanes, Radix2Step<D>(ConsecutiveBlocks<D>(source, run + RunPoints)));
  }
  return {2 * Lanes, twiddles};
}

/// Every pass but the last, in each engine's way.
template <Direction D, class Source>
DSP_INLINE Stage PassesOverRuns(Sse2 /*engine*/, Source source, int32_t length, const float* twiddles,
                                ComplexF32* scratch) {
  const Stage stage = HasOddOrder(length) ? Radix8Runs<D>(source, length, twiddles, scratch)
                                          : Radix16Runs<D, false>(source, 0, length, twiddles, scratch);
  return MiddlePasses<D>(scratch, length, length, stage);
}

template <Direction D, class Source>
DSP_INLINE Stage PassesOverRuns(Sse3 /*engine*/, Source source, int32_t length, const float* twiddles,
                                ComplexF32* scratch) {
  return BlockedMiddlePasses<D>(scratch, length, length, [=](int32_t first, int32_t count) {
    return Radix16Runs<D, true>(source, first, count, twiddles, scratch);
  });
}

}  // namespace dsp::sse
