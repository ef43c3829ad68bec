// The step that all first passes share. It makes four short transforms at once, one in each column of its vectors, and
// stores each as a split block.
#pragma once

#include "dsp/fft/avx/half_blocks.h"
#include "dsp/fft/avx/tile.h"
#include "dsp/fft/common/small_dft.h"

namespace dsp::avx {

/// The points that a row's first pass takes at a time.
inline constexpr int32_t RowStepPoints = 32;

/// Where the blocks of the four columns go.
using ColumnPlaces = std::array<ComplexF32*, TileSide>;

DSP_INLINE ColumnPlaces ConsecutivePlaces(ComplexF32* first, int blockPoints) {
  return {first, first + blockPoints, first + 2 * blockPoints, first + 3 * blockPoints};
}

/// The columns of a tile in the split format: columns 0 and 2 side by side, and then columns 1 and 3.
DSP_INLINE std::array<Split<F32x8>, 2> SplitColumns(const Tile& x) {
  const Split<F32x8> top = {EvenLanes(x[0], x[1]), OddLanes(x[0], x[1])};
  const Split<F32x8> bottom = {EvenLanes(x[2], x[3]), OddLanes(x[2], x[3])};
  return {{{EvenLanes(top.re, bottom.re), EvenLanes(top.im, bottom.im)},
           {OddLanes(top.re, bottom.re), OddLanes(top.im, bottom.im)}}};
}

/// Stores the 4-point transform of each column as a four-lane block.
template <Direction D>
DSP_INLINE void TransformColumns(const Tile& x, const ColumnPlaces& places) {
  const auto columns = SplitColumns(Dft4<D>(x[0], x[1], x[2], x[3]));
  StoreNarrowBlocks(places[0], places[2], columns[0]);
  StoreNarrowBlocks(places[1], places[3], columns[1]);
}

/// Stores the 8-point transform of each column as an eight-lane block.
template <Direction D>
DSP_INLINE void TransformColumns(const Octet& x, const ColumnPlaces& places) {
  const Octet y = Dft8<D>(x);
  const auto top = SplitColumns(HalfOf(y, 0));
  const auto bottom = SplitColumns(HalfOf(y, 1));
  StoreWideBlocks(places[0], places[2], top[0], bottom[0]);
  StoreWideBlocks(places[1], places[3], top[1], bottom[1]);
}

}  // namespace dsp::avx
