// The radix-4 pass: it combines every four neighbouring transforms of `quarter` points into one.
#pragma once

#include "dsp/fft/common/butterfly.h"
#include "dsp/fft/common/twiddle_blocks.h"

namespace dsp {

template <class V, Access A = Access::Aligned>
DSP_INLINE Twiddles<V> LoadTwiddles(const Radix4Block<LaneCount<V>>& block) {
  return {LoadSplit<V, A>(&block.w1), LoadSplit<V, A>(&block.w2), LoadSplit<V, A>(&block.w3)};
}

/// The four blocks of a butterfly, `quarter` points apart.
template <class V, Access A = Access::Aligned>
DSP_INLINE Quad<V> LoadLegs(const ComplexF32* first, ptrdiff_t quarter) {
  return {LoadSplit<V, A>(first), LoadSplit<V, A>(first + quarter), LoadSplit<V, A>(first + 2 * quarter),
          LoadSplit<V, A>(first + 3 * quarter)};
}

template <class Sink, class V>
DSP_INLINE void PutLegs(const Sink& sink, ptrdiff_t point, ptrdiff_t quarter, const Quad<V>& legs) {
  DSP_UNROLL
  for (int leg = 0; leg < 4; ++leg) sink.Put(point + leg * quarter, legs[leg]);
}

/// Radix4Butterfly for operands in memory, which `loadLeg(index)` and `loadFactors(block.w1)` and so on fetch when
/// their turn comes. The compiler leaves loads where they are written, and fourteen in a row overflow the eight
/// registers of 32-bit code.
template <Direction D, class LoadLeg, class Block, class LoadFactors>
DSP_INLINE auto LoadingButterfly(LoadLeg loadLeg, const Block& block, LoadFactors loadFactors) {
  const auto twiddled = [&](int leg, const auto& factors) DSP_INLINE_LAMBDA {
    // SSE products overwrite an operand, and copying a factor for that costs more than reading it again.
    auto w = loadFactors(factors);
    if constexpr (sizeof(w.re) > sizeof(F32x4)) w = LoadedOnce(w);
    return Twiddle<D>(loadLeg(leg), w);
  };
  const auto third = twiddled(2, block.w1);
  const auto odd = SumAndDifference(third, twiddled(3, block.w3));
  const auto second = twiddled(1, block.w2);
  return FinishDft4<D>(SumAndDifference(LoadedOnce(loadLeg(0)), second), odd);
}

/// The same for the split blocks from `first` on, `quarter` points apart.
template <Direction D, class V, Access A>
DSP_INLINE Quad<V> LoadingButterfly(const ComplexF32* first, ptrdiff_t quarter,
                                    const Radix4Block<LaneCount<V>>& block) {
  return LoadingButterfly<D>([=](int leg) DSP_INLINE_LAMBDA { return LoadSplit<V, A>(first + leg * quarter); }, block,
                             [](const auto& factors) DSP_INLINE_LAMBDA { return LoadSplit<V, A>(&factors); });
}

/// One group of 4·quarter points from `group` into `sink`, which may lie over it.
template <Direction D, class V, Access Loads, int BlocksPerStep = 1, class Sink>
DSP_INLINE void Radix4Group(const ComplexF32* group, ptrdiff_t quarter, const float* segment, Sink sink) {
  const auto* block = BlocksAt<Radix4Block<LaneCount<V>>>(segment);
  for (ptrdiff_t k = 0; k < quarter; k += BlocksPerStep * LaneCount<V>, block += BlocksPerStep) {
    DSP_UNROLL
    for (int i = 0; i < BlocksPerStep; ++i) {
      const ptrdiff_t point = k + i * LaneCount<V>;
      PutLegs(sink, point, quarter, LoadingButterfly<D, V, Loads>(group + point, quarter, block[i]));
    }
  }
}

/// `groups` consecutive groups in place, all with the same segment.
template <Direction D, class V, Access A, int BlocksPerStep = 1>
DSP_INLINE void Radix4Groups(ComplexF32* data, ptrdiff_t quarter, int32_t groups, const float* segment) {
  for (; groups > 0; --groups, data += 4 * quarter) {
    Radix4Group<D, V, A, BlocksPerStep>(data, quarter, segment, SplitSink<A>{data});
  }
}

}  // namespace dsp
