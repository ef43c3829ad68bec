// The arithmetic of a first pass: 4-point transforms that take the caller's points and yield split blocks, and the
// stages that may follow before the blocks are stored.
#pragma once

#include "dsp/fft/common/radix4_pass.h"
#include "dsp/fft/sse/layouts.h"
#include "dsp/fft/sse/pass_tables.h"

namespace dsp::sse {

/// Two 4-point transforms, one of the first samples of x0 to x3 and one of their second samples, each as a block.
/// The sums are those of Dft4, but the samples are taken apart between its two stages, where the quarter turn comes
/// free with the shuffle.
template <Direction D>
DSP_INLINE Pair<Block> TwoDft4s(F32x4 x0, F32x4 x1, F32x4 x2, F32x4 x3) {
  constexpr bool Forward = D == Direction::Forward;
  // The lanes of `even` and `odd` serve output 0 of the two transforms and then output 1.
  const auto [evenSum, evenDiff] = SumAndDifference(x0, x2);
  const auto [oddSum, oddDiff] = SumAndDifference(x1, x3);
  const F32x4 turned = NegateLanes<Forward, !Forward, Forward, !Forward>(oddDiff);
  const Block even = {EvenLanes(evenSum, evenDiff), OddLanes(evenSum, evenDiff)};
  const Block odd = {Pick<0, 2, 1, 3>(oddSum, turned), Pick<1, 3, 0, 2>(oddSum, turned)};
  const auto [low, high] = SumAndDifference(even, odd);
  return {{EvenLanes(low.re, high.re), EvenLanes(low.im, high.im)},
          {OddLanes(low.re, high.re), OddLanes(low.im, high.im)}};
}

/// The blocks of the points that lie `stride` apart from `first` on, and from `first + 1` on.
template <Direction D, class Source>
DSP_INLINE Pair<Block> NeighbourBlocks(const Source& source, ptrdiff_t first, ptrdiff_t stride) {
  return TwoDft4s<D>(source.Neighbours(first), source.Neighbours(first + stride), source.Neighbours(first + 2 * stride),
                     source.Neighbours(first + 3 * stride));
}

/// The same from any two points `a` and `b` on.
template <Direction D, class Source>
DSP_INLINE Pair<Block> ScatteredBlocks(const Source& source, ptrdiff_t a, ptrdiff_t b, ptrdiff_t stride) {
  return TwoDft4s<D>(source.Points(a, b), source.Points(a + stride, b + stride),
                     source.Points(a + 2 * stride, b + 2 * stride), source.Points(a + 3 * stride, b + 3 * stride));
}

/// The blocks of the eight points from `first` on, when the source is in bit-reversed order.
template <Direction D, class Source>
DSP_INLINE Pair<Block> ConsecutiveBlocks(const Source& source, ptrdiff_t first) {
  const auto [x0, x2] = source.Across(first, first + Lanes);
  const auto [x1, x3] = source.Across(first + 2, first + Lanes + 2);
  return TwoDft4s<D>(x0, x1, x2, x3);
}

/// Joins two blocks into a transform of eight points.
template <Direction D>
DSP_INLINE Pair<Block> Radix2Step(const Pair<Block>& halves) {
  constexpr float Diagonal = 0x1.6a09e8p-1f;  // one unit in the last place above SqrtHalf
  constexpr Block EighthRoots = {F32x4{1, Diagonal, 0, -Diagonal}, F32x4{0, -Diagonal, -1, -Diagonal}};
  return SumAndDifference(halves.first, Twiddle<D>(halves.second, EighthRoots));
}

/// Joins four blocks into a transform of sixteen points, with the first block of the twiddle table.
template <Direction D>
DSP_INLINE Quad<F32x4> Radix4Step(const Pair<Block>& low, const Pair<Block>& high, const float* twiddles) {
  return Radix4Butterfly<D>(Quad<F32x4>{low.first, low.second, high.first, high.second},
                            LoadTwiddles<F32x4>(*BlocksAt<Radix4Block<Lanes>>(twiddles)));
}

/// The two blocks of `blocks`, `distance` points apart.
template <class Sink>
DSP_INLINE void PutPair(const Sink& sink, ptrdiff_t point, ptrdiff_t distance, const Pair<Block>& blocks) {
  sink.Put(point, blocks.first);
  sink.Put(point + distance, blocks.second);
}

/// Where every pass but the last leaves its blocks.
using Scratch = SplitSink<Access::Aligned>;

/// The whole transform of eight points, which needs neither tables nor scratch.
template <Direction D, class Source, class Sink>
DSP_INLINE void TransformEight(const Source& source, const Sink& sink) {
  PutPair(sink, 0, Lanes, Radix2Step<D>(NeighbourBlocks<D>(source, 0, 2)));
}

}  // namespace dsp::sse
