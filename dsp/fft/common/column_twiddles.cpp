#include "dsp/fft/common/column_twiddles.h"

#include "dsp/fft/common/roots.h"

namespace dsp {

int64_t ColumnTwiddleTable::Floats(const Level& level) {
  const int32_t lastQuarterRows = level.rows / 4;
  int64_t perColumn = ReducedSegmentFloats(lastQuarterRows);
  for (int32_t quarterRows = 1; quarterRows < lastQuarterRows; quarterRows *= 4) {
    perColumn += Radix4SegmentFloats(quarterRows);
  }
  return perColumn * level.rowLength;
}

void ColumnTwiddleTable::Build(const Level& level, int lanes, float* table) {
  for (int32_t column = 0; column < level.rowLength; column += level.blockColumns) {
    for (int32_t quarterRows = 1; quarterRows < level.rows; quarterRows *= 4) {
      const bool last = 4 * quarterRows == level.rows;
      const auto write = last ? WriteReducedBlocks : WriteRadix4Blocks;
      for (int32_t row = 0; row < (last ? quarterRows / 2 : quarterRows); ++row) {
        table =
            write(table, lanes, row * level.rowLength + column, level.blockColumns, 4 * quarterRows * level.rowLength);
      }
    }
  }
}

}  // namespace dsp
