// The passes that follow the first: radix-4 passes in the scratch, and the last pass from there into a sink.
//
// The scratch holds `points` points that are to become transforms of `length` points each. As a rule the two are equal.
#pragma once

#include <algorithm>

#include "dsp/fft/sse/first_steps.h"

namespace dsp::sse {

/// The blocks, or in the narrowest pass the groups, that one step of a radix-4 pass takes.
inline constexpr int BlocksPerStep = 2;

/// The Sse3 engine takes a sub-block of 16 KiB through all the passes that fit into it before it starts on the next.
inline constexpr int32_t SubBlockPoints = 2048;

/// The pass from span 4, in which one twiddle block serves every group.
template <Direction D>
DSP_INLINE void NarrowPass(ComplexF32* scratch, int32_t points, const float* segment) {
  const Twiddles<F32x4> w = LoadTwiddles<F32x4>(*BlocksAt<Radix4Block<Lanes>>(segment));
  for (const ComplexF32* end = scratch + points; scratch != end; scratch += BlocksPerStep * 4 * Lanes) {
    DSP_UNROLL
    for (int i = 0; i < BlocksPerStep; ++i) {
      ComplexF32* group = scratch + i * 4 * Lanes;
      PutLegs(Scratch{group}, 0, Lanes, Radix4Butterfly<D>(LoadLegs<F32x4>(group, Lanes), w));
    }
  }
}

/// Radix-4 passes from `stage` on, until one more pass, of radix 4 or 2, would reach `length`.
template <Direction D>
Stage MiddlePasses(ComplexF32* scratch, int32_t points, int32_t length, Stage stage) {
  for (; stage.span < length / 4; stage = stage.Next()) {
    if (stage.span == Lanes) {
      NarrowPass<D>(scratch, points, stage.segment);
      continue;
    }
    for (ComplexF32* group = scratch; group != scratch + points; group += 4 * stage.span) {
      Radix4Group<D, F32x4, Access::Aligned, BlocksPerStep>(group, stage.span, stage.segment, Scratch{group});
    }
  }
  return stage;
}

/// The same, sub-block by sub-block as far as that goes. `prepare(first, count)` is called before the passes of each,
/// and returns the stage at which those points then stand.
template <Direction D, class Prepare>
DSP_INLINE Stage BlockedMiddlePasses(ComplexF32* scratch, int32_t points, int32_t length, Prepare prepare) {
  const int32_t count = std::min(points, SubBlockPoints);
  Stage stage = {};
  for (int32_t first = 0; first < points; first += count) {
    stage = MiddlePasses<D>(scratch + first, count, std::min(length, count), prepare(first, count));
  }
  return count == points ? stage : MiddlePasses<D>(scratch, points, length, stage);
}

/// The same after a first pass that has left 4-point transforms in the whole scratch.
template <Direction D>
DSP_INLINE Stage BlockedMiddlePasses(ComplexF32* scratch, int32_t points, int32_t length, const float* twiddles) {
  return BlockedMiddlePasses<D>(scratch, points, length, [=](int32_t, int32_t) { return Stage{Lanes, twiddles}; });
}

/// Joins two transforms of `half` points.
template <Direction D, class Sink>
DSP_INLINE void Radix2Group(const ComplexF32* group, ptrdiff_t half, const float* segment, Sink sink) {
  const auto* block = BlocksAt<FactorBlock<Lanes>>(segment);
  for (ptrdiff_t k = 0; k < half; k += Lanes, ++block) {
    const Block odd = Twiddle<D>(LoadSplit<F32x4>(group + half + k), LoadSplit<F32x4>(block));
    PutPair(sink, k, half, SumAndDifference(LoadedOnce(LoadSplit<F32x4>(group + k)), odd));
  }
}

/// Finishes one transform of `length` points. The sink may lie over the scratch.
template <Direction D, class Sink>
void LastPass(const ComplexF32* scratch, int32_t length, Stage stage, Sink sink) {
  if (stage.span == length / 2) {
    Radix2Group<D>(scratch, stage.span, stage.segment, sink);
  } else if (stage.span == Lanes) {
    Radix4Group<D, F32x4, Access::Aligned>(scratch, Lanes, stage.segment, sink);
  } else {
    Radix4Group<D, F32x4, Access::Aligned, BlocksPerStep>(scratch, stage.span, stage.segment, sink);
  }
}

/// The last pass into a Sink of `arrays`, by aligned stores if all of them allow it.
template <Direction D, template <Access> class Sink, Access Otherwise = Access::Halves, class... Elements>
DSP_INLINE void LastPassInto(const ComplexF32* scratch, int32_t length, Stage stage, Elements*... arrays) {
  if (VectorAligned(arrays...)) {
    LastPass<D>(scratch, length, stage, Sink<Access::Aligned>{arrays...});
  } else {
    LastPass<D>(scratch, length, stage, Sink<Otherwise>{arrays...});
  }
}

}  // namespace dsp::sse
