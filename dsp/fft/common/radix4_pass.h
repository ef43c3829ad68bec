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

/// One group of 4·quarter points from `group` into `sink`, which may lie over it.
template <Direction D, class V, Access Loads, int BlocksPerStep = 1, class Sink>
DSP_INLINE void Radix4Group(const ComplexF32* group, ptrdiff_t quarter, const float* segment, Sink sink) {
  const auto* block = BlocksAt<Radix4Block<LaneCount<V>>>(segment);
  for (ptrdiff_t k = 0; k < quarter;) {
    DSP_UNROLL
    for (int i = 0; i < BlocksPerStep; ++i, ++block, k += LaneCount<V>) {
      PutLegs(sink, k, quarter,
              Radix4Butterfly<D>(LoadLegs<V, Loads>(group + k, quarter), LoadTwiddles<V, Loads>(*block)));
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
