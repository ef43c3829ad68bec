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
  ptrdiff_t inBlock = 0;
  for (int32_t row = 0; row < rectangle.rows; ++row) {
    for (ptrdiff_t column = 0; column < rectangle.columns;) {
      DSP_UNROLL
      for (int run = 0; run < RunsPerStep; ++run, column += RunPoints, inBlock += RunPoints) {
        move(row * rectangle.stride + column, inBlock);
      }
    }
  }
}

}  // namespace dsp
