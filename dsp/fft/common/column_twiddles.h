#pragma once

#include "dsp/fft/common/four_step_plan.h"

namespace dsp {

/// The column twiddles of one level, in the order in which they are read, so that they stream from memory:
///
///   | block of columns 0                  | block of columns 1 | ...
///   | pass 1 | pass 2 | ... | last pass   |
///
/// Pass p joins four transforms of 4^(p−1) rows each. Its segment has a factor for each of those rows and each column
/// of the block, at the position row·rowLength + column, with W = exp(−2πi/(4^p·rowLength)). The last pass has
/// ReducedBlocks for the first half of its rows; the others have Radix4Blocks.
struct ColumnTwiddleTable {
  static int64_t Floats(const Level& level);
  static void Build(const Level& level, int lanes, float* table);
};

}  // namespace dsp
