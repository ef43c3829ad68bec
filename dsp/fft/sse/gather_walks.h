// The first passes of the medium transforms. Each gathers points in natural order through the index table, so that the
// bit reversal costs no pass of its own. They differ in how many neighbours they take from one place.
#pragma once

#include "dsp/fft/sse/first_steps.h"

namespace dsp::sse {

/// Whether the Sse2 engine takes Radix16Walk. Where the scratch has outgrown the cache, a pass saved is worth more than
/// wide loads.
DSP_INLINE constexpr bool TakesRadix16Walk(int32_t length) {
  constexpr int32_t Radix16WalkFrom = 16384;
  return length >= Radix16WalkFrom && !HasOddOrder(length);
}

/// Reads single points, and leaves 16-point transforms.
template <Direction D, class Source>
DSP_INLINE Stage Radix16Walk(Source source, int32_t length, const float* twiddles, const int32_t* indexTable,
                             ComplexF32* scratch) {
  IndexWalk<4> walk(indexTable);
  do {
    const auto low = ScatteredBlocks<D>(source, walk.Word(0) >> 1, walk.Word(1) >> 1, length / 4);
    const auto high = ScatteredBlocks<D>(source, walk.Word(2) >> 1, walk.Word(3) >> 1, length / 4);
    PutLegs(Scratch{scratch}, 0, Lanes, Radix4Step<D>(low, high, twiddles));
    scratch += 4 * Lanes;
  } while (walk.Advance());
  return Stage{Lanes, twiddles}.Next();
}

/// The rows of a 4 × 4 matrix, given its columns.
DSP_INLINE std::array<F32x4, 4> Rows(F32x4 column0, F32x4 column1, F32x4 column2, F32x4 column3) {
  const Pair<F32x4> top = {ZipLow(column0, column1), ZipLow(column2, column3)};
  const Pair<F32x4> bottom = {ZipHigh(column0, column1), ZipHigh(column2, column3)};
  return {LowPairs(top.first, top.second), HighPairs(top.first, top.second), LowPairs(bottom.first, bottom.second),
          HighPairs(bottom.first, bottom.second)};
}

/// One step of QuadWalk: the blocks of the four neighbours from `first` on go to the quarters 0, 2, 1 and 3.
template <Direction D, Access A>
DSP_INLINE void PutFourNeighbours(InterleavedSource<A> source, ptrdiff_t first, ptrdiff_t quarter, Scratch to) {
  PutPair(to, 0, 2 * quarter, NeighbourBlocks<D>(source, first, quarter));
  PutPair(to, quarter, 2 * quarter, NeighbourBlocks<D>(source, first + 2, quarter));
}

template <Direction D, Access A>
DSP_INLINE void PutFourNeighbours(SeparateSource<A> source, ptrdiff_t first, ptrdiff_t quarter, Scratch to) {
  const auto y = Dft4<D>(source.Four(first), source.Four(first + quarter), source.Four(first + 2 * quarter),
                         source.Four(first + 3 * quarter));
  const auto re = Rows(y[0].re, y[1].re, y[2].re, y[3].re);
  const auto im = Rows(y[0].im, y[1].im, y[2].im, y[3].im);
  PutLegs(to, 0, quarter, Quad<F32x4>{{{re[0], im[0]}, {re[2], im[2]}, {re[1], im[1]}, {re[3], im[3]}}});
}

/// Reads four neighbours at a time, and leaves 4-point transforms.
template <Direction D, class Source>
DSP_INLINE void QuadWalk(Source source, int32_t length, const int32_t* indexTable, ComplexF32* scratch) {
  IndexWalk<4> walk(indexTable);
  do {
    PutFourNeighbours<D>(source, 2 * walk.Word(0), length / 4, Scratch{scratch});
    scratch += Lanes;
  } while (walk.Advance());
}

}  // namespace dsp::sse
