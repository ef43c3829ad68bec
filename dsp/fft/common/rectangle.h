#pragma once

#include "dsp/core/types.h"

namespace dsp {

/// Points that lie in rows `stride` apart in an array, and row after row in a block.
struct Rectangle {
  ptrdiff_t stride;
  int32_t rows;
  int32_t columns;
};

/// Calls `move(inArray, inBlock)` with the two positions of every run of `RunPoints` points, `RunsPerStep` at a time.
template <int RunsPerStep, int RunPoints, class Move>
DSP_INLINE void ForEachRun(Rectangle rectangle, Move move) {
  for (ptrdiff_t row = 0; row < rectangle.rows; ++row) {
    for (ptrdiff_t column = 0; column < rectangle.columns; column += RunsPerStep * RunPoints) {
      const ptrdiff_t inArray = row * rectangle.stride + column;
      const ptrdiff_t inBlock = row * rectangle.columns + column;
      DSP_UNROLL
      for (int run = 0; run < RunsPerStep; ++run) move(inArray + run * RunPoints, inBlock + run * RunPoints);
    }
  }
}

}  // namespace dsp
