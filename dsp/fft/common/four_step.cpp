#include "dsp/fft/common/four_step.h"

#include "dsp/core/arithmetic.h"
#include "dsp/fft/common/block_copy.h"
#include "dsp/fft/common/column_pass.h"
#include "dsp/fft/common/engine.h"
#include "dsp/fft/common/four_step_plan.h"
#include "dsp/fft/common/large_bit_reverse.h"
#include "dsp/fft/common/twiddle_blocks.h"

namespace dsp {
namespace {

template <class Family, Direction D>
void TransformRow(const FftSpecC32* spec, ComplexF32* row, const Level& level, int32_t depth, void* work) {
  if (level.rowOrder > LastRowOrder<Family>) {
    FftLargeStepC32<Family, D>(spec, row, level.rowOrder, depth + 1, work);
    return;
  }
  FftPassesC32<EngineOf<Family>, D>(row, level.rowLength, spec->twiddles, work, /*interleave=*/0);
  if (Scales<D>(*spec)) ScaleF32InPlace<Family>(spec->scaleFactor, &row->re, 2 * level.rowLength);
}

// All passes over one gathered block. Returns the twiddles of the next block.
template <class Family, Direction D>
const float* TransformColumns(ComplexF32* block, const Level& level, const float* twiddles) {
  int32_t quarter = level.blockColumns;
  for (int32_t groups = level.rows / 4; groups >= 1; groups /= 4, quarter *= 4) {
    FftColumnPassC32<Family, D>(block, quarter, groups, twiddles);
    twiddles += groups == 1 ? ReducedSegmentFloats(quarter) : Radix4SegmentFloats(quarter);
  }
  return twiddles;
}

}  // namespace

template <class Family, Direction D>
void FftLargeStepC32(const FftSpecC32* spec, ComplexF32* data, int32_t order, int32_t depth, void* work) {
  const Level level = LevelOf<Family, D>(order);
  for (int32_t row = 0; row < level.rows; ++row) {
    TransformRow<Family, D>(spec, data + row * level.rowLength, level, depth, work);
  }

  auto* block = static_cast<ComplexF32*>(work);
  const float* twiddles = spec->columnTwiddles[depth];
  for (ComplexF32* columns = data; columns < data + level.rowLength; columns += level.blockColumns) {
    FftGatherBlockC32<WidthOf<Family>>(columns, block, level.rowLength, level.rows, level.blockColumns);
    twiddles = TransformColumns<Family, D>(block, level, twiddles);
    FftScatterBlockC32<WidthOf<Family>>(columns, block, level.rowLength, level.rows, level.blockColumns, depth == 0);
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftLargeStepC32);

template <class Family, Direction D>
void FftLargeC32(const FftSpecC32* spec, const ComplexF32* src, ComplexF32* dst, int32_t order, void* work) {
  BitReverseLarge<Family>(src, dst, order, spec->bitReverseTable, work);
  FftLargeStepC32<Family, D>(spec, dst, order, /*depth=*/0, work);
}
DSP_INSTANTIATE_DIRECTIONS(FftLargeC32);

}  // namespace dsp
