// The step that all first passes share. It makes four short transforms at once, one in each column of its vectors, and
// stores each as a split block.
#pragma once

#include "dsp/fft/avx/pass_tables.h"
#include "dsp/fft/avx/tile.h"
#include "dsp/fft/common/small_dft.h"

namespace dsp {

/// The points that a row's first pass takes at a time.
inline constexpr int32_t RowStepPoints = 32;

/// Where the blocks of the four columns go.
using ColumnPlaces = std::array<ComplexF32*, TileSide>;

/// The columns of a tile in the split format: columns 0 and 2 side by side, and then columns 1 and 3.
DSP_INLINE std::array<Split<F32x8>, 2> SplitColumns(const Tile& x) {
  const F32x8 evenTop = ZipLow(x[0], x[1]);
  const F32x8 oddTop = ZipHigh(x[0], x[1]);
  const F32x8 evenBottom = ZipLow(x[2], x[3]);
  const F32x8 oddBottom = ZipHigh(x[2], x[3]);
  return {{{LowPairs(evenTop, evenBottom), HighPairs(evenTop, evenBottom)},
           {LowPairs(oddTop, oddBottom), HighPairs(oddTop, oddBottom)}}};
}

/// Stores the low halves of `a` and `b` as one vector, and their high halves as another.
DSP_INLINE void StoreByHalves(void* low, void* high, F32x8 a, F32x8 b) {
  Store(low, LowHalves(a, b));
  Store(high, HighHalves(a, b));
}

/// Stores the 4-point transform of each column as a four-lane block.
template <Direction D>
DSP_INLINE void TransformColumns(const Tile& x, const ColumnPlaces& places) {
  const auto columns = SplitColumns(Dft4<D>(x[0], x[1], x[2], x[3]));
  DSP_UNROLL
  for (int i = 0; i < 2; ++i) StoreByHalves(places[i], places[i + 2], columns[i].re, columns[i].im);
}

/// Stores the 8-point transform of each column as an eight-lane block.
template <Direction D>
DSP_INLINE void TransformColumns(const std::array<F32x8, 8>& x, const ColumnPlaces& places) {
  const auto y = Dft8<D>(x);
  const auto top = SplitColumns(HalfOf(y, 0));
  const auto bottom = SplitColumns(HalfOf(y, 1));
  DSP_UNROLL
  for (int i = 0; i < 2; ++i) {
    StoreByHalves(places[i], places[i + 2], top[i].re, bottom[i].re);
    StoreByHalves(places[i] + BlockPoints / 2, places[i + 2] + BlockPoints / 2, top[i].im, bottom[i].im);
  }
}

}  // namespace dsp
