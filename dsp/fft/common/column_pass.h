#pragma once

#include "dsp/core/types.h"
#include "dsp/fft/common/direction.h"

namespace dsp {

/// One radix-4 pass, in place, over a gathered block in the split format: `groups` groups of 4·quarter points.
///
/// With several groups, `segment` holds a Radix4Block for each block of positions. A single group is the last pass of
/// its block; `segment` then holds ReducedBlocks for the first half of the positions only, and the factors of the
/// second half must lie an eighth of a turn further on. `quarter` is a whole number of blocks, an even one in the last
/// pass. The SSE families need `block` and `segment` on 16-byte boundaries.
template <class Family, Direction D>
void FftColumnPassC32(ComplexF32* block, int32_t quarter, int32_t groups, const float* segment);
DSP_FFT_AVX_NAMES(ColumnPassC32);

/// Under its SSE names the pass takes the block twice, and does not read the second pointer.
template <class Family, Direction D>
void SseColumnPass(ComplexF32* block, ComplexF32* /*sameBlock*/, int32_t quarter, int32_t groups,
                   const float* segment) {
  FftColumnPassC32<Family, D>(block, quarter, groups, segment);
}
DSP_NAME(FftFwdColumnPassC32Sse2, SseColumnPass<Sse2, Direction::Forward>);
DSP_NAME(FftInvColumnPassC32Sse2, SseColumnPass<Sse2, Direction::Inverse>);
DSP_NAME(FftFwdColumnPassC32Sse3, SseColumnPass<Sse3, Direction::Forward>);
DSP_NAME(FftInvColumnPassC32Sse3, SseColumnPass<Sse3, Direction::Inverse>);
DSP_NAME(FftFwdColumnPassC32Sse41, SseColumnPass<Sse41, Direction::Forward>);
DSP_NAME(FftInvColumnPassC32Sse41, SseColumnPass<Sse41, Direction::Inverse>);

}  // namespace dsp
