#include "dsp/fft/avx/half_blocks.h"
#include "dsp/fft/avx/pass_tables.h"
#include "dsp/fft/avx/passes.h"
#include "dsp/fft/common/radix4_pass.h"

namespace dsp {
namespace {

using namespace avx;
using enum Access;

// The points of one butterfly of eight lanes.
constexpr int32_t StepPoints = 4 * BlockPoints;

// A group of the 16-point pass fills only half of each vector, so the next group runs beside it.
constexpr int32_t NarrowGroupPoints = 4 * FirstEvenQuarter;

DSP_INLINE Split<F32x8> LoadBesideNextGroup(const ComplexF32* narrowBlock) {
  const auto low = LoadSplit<F32x4, Unaligned>(narrowBlock);
  const auto high = LoadSplit<F32x4, Unaligned>(narrowBlock + NarrowGroupPoints);
  return {Join(low.re, high.re), Join(low.im, high.im)};
}

}  // namespace

template <class Family, Direction D>
void FftPass16C32(ComplexF32* data, const float* segment, int32_t count) {
  const auto loadLeg = [&](int leg) DSP_INLINE_LAMBDA { return LoadBesideNextGroup(data + leg * FirstEvenQuarter); };
  const auto loadFactors = [](const FactorBlock<4>& factors) DSP_INLINE_LAMBDA {
    return Split<F32x8>{LoadIntoBothHalves(factors.re), LoadIntoBothHalves(factors.im)};
  };
  for (; count >= StepPoints; count -= StepPoints, data += StepPoints) {
    const auto legs = LoadingButterfly<D>(loadLeg, *BlocksAt<Radix4Block<4>>(segment), loadFactors);
    StoreWideBlocks(data, data + NarrowGroupPoints, legs[0], legs[1]);
    StoreWideBlocks(data + BlockPoints, data + NarrowGroupPoints + BlockPoints, legs[2], legs[3]);
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftPass16C32);

template <class Family, Direction D>
void FftPass32C32(ComplexF32* data, const float* segment, int32_t count) {
  Radix4Groups<D, F32x8, Unaligned>(data, FirstOddQuarter, count / StepPoints, segment);
}
DSP_INSTANTIATE_DIRECTIONS(FftPass32C32);

template <class Family, Direction D>
void FftRadix4PassC32(ComplexF32* data, const float* segment, int32_t quarter, int32_t groups) {
  if (quarter > 0) Radix4Groups<D, F32x8, Unaligned>(data, quarter, groups, segment);
}
DSP_INSTANTIATE_DIRECTIONS(FftRadix4PassC32);

}  // namespace dsp
