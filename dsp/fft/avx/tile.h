// Sixteen interleaved samples in four vectors, and their transposition.
#pragma once

#include <array>

#include "dsp/core/vector.h"

namespace dsp::avx {

/// The samples in a vector, and the vectors in a tile.
inline constexpr int TileSide = 4;

using Tile = std::array<F32x8, TileSide>;

/// One tile above another.
using Octet = std::array<F32x8, 2 * TileSide>;

/// `Count` vectors of four samples, which start `stride` samples apart.
template <int Count, Access A>
DSP_INLINE std::array<F32x8, Count> LoadRows(const ComplexF32* first, ptrdiff_t stride) {
  std::array<F32x8, Count> rows;
  DSP_UNROLL
  for (int row = 0; row < Count; ++row) rows[row] = Load<F32x8, A>(first + row * stride);
  return rows;
}

/// The upper tile, or with `half` 1 the lower.
DSP_INLINE Tile HalfOf(const Octet& rows, int half) {
  const int first = half * TileSide;
  return {rows[first], rows[first + 1], rows[first + 2], rows[first + 3]};
}

/// Transposes the 2 × 2 samples of each corner of a tile, and leaves the corners where they are.
DSP_INLINE Tile CornersTransposed(const Tile& x) {
  return {LowPairs(x[0], x[1]), HighPairs(x[0], x[1]), LowPairs(x[2], x[3]), HighPairs(x[2], x[3])};
}

DSP_INLINE Tile Transposed(const Tile& x) {
  return CornersTransposed(
      {LowHalves(x[0], x[2]), LowHalves(x[1], x[3]), HighHalves(x[0], x[2]), HighHalves(x[1], x[3])});
}

/// The transpose of four rows in memory. Loading by halves exchanges the corners for free.
template <Access A>
DSP_INLINE Tile LoadTransposed(const ComplexF32* first, ptrdiff_t stride) {
  if constexpr (A == Access::Halves) {
    const auto join = [=](const ComplexF32* low)
                          DSP_INLINE_LAMBDA { return Join(Load<F32x4>(low), Load<F32x4>(low + 2 * stride)); };
    return CornersTransposed({join(first), join(first + stride), join(first + 2), join(first + stride + 2)});
  } else {
    return Transposed(LoadRows<TileSide, A>(first, stride));
  }
}

}  // namespace dsp::avx
