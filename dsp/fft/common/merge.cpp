#include "dsp/fft/common/merge.h"

#include "dsp/fft/common/butterfly.h"

namespace dsp {
namespace {

constexpr int32_t ButterfliesPerStep = 2;

DSP_INLINE Split<float> LoadPoint(const ComplexF32* point) {
  const auto* parts = reinterpret_cast<const float*>(point);
  return {Load<float>(parts), Load<float>(parts + 1)};
}

DSP_INLINE void StorePoint(ComplexF32* point, const Split<float>& z) {
  auto* parts = reinterpret_cast<float*>(point);
  Store(parts, z.re);
  Store(parts + 1, z.im);
}

template <Direction D>
DSP_INLINE void Radix2Butterfly(ComplexF32* first, ComplexF32* second, const Split<float>& w) {
  const auto [sum, difference] = SumAndDifference(LoadPoint(first), Twiddle<D>(LoadPoint(second), w));
  StorePoint(first, sum);
  StorePoint(second, difference);
}

// `count` butterflies between the block at `points` and the next one, with the factors `factorAt(0)` and onwards.
template <Direction D, class FactorAt>
DSP_INLINE void MergeRun(ComplexF32* points, int32_t blockLength, int32_t count, FactorAt factorAt) {
  for (int32_t step = 0; step < count; step += ButterfliesPerStep) {
    DSP_UNROLL
    for (int32_t i = 0; i < ButterfliesPerStep; ++i) {
      Radix2Butterfly<D>(points + step + i, points + blockLength + step + i, factorAt(step + i));
    }
  }
}

// A strip is a run in the first half of a block and the same run in its second half, whose factors lie a quarter turn
// further on and so need no entries of their own. A stage of n pairs takes every n-th entry of the table.
template <Direction D>
void MergeStage(ComplexF32* data, int32_t pairs, int32_t blockLength, const ComplexF32* twiddles, int32_t strips,
                int32_t runLength) {
  const int32_t halfBlock = blockLength / 2;
  for (int32_t runStart = 0; runStart < strips * runLength; runStart += runLength) {
    const auto factorAt = [=](int32_t k) { return LoadPoint(twiddles + (runStart + k) * pairs); };
    const auto turnedFactorAt = [=](int32_t k) {
      const Split<float> w = factorAt(k);
      return Split<float>{w.im, -w.re};
    };
    for (int32_t pair = 0; pair < pairs; ++pair) {
      ComplexF32* run = data + 2 * blockLength * pair + runStart;
      MergeRun<D>(run, blockLength, runLength, factorAt);
      MergeRun<D>(run + halfBlock, blockLength, runLength, turnedFactorAt);
    }
  }
}

}  // namespace

template <class Family, Direction D>
void FftMergeC32(ComplexF32* data, int32_t count, int32_t blockLength, const ComplexF32* twiddles,
                 int32_t stripLength) {
  int32_t strips = blockLength / stripLength;
  for (int32_t pairs = count / blockLength / 2; pairs > 0; pairs /= 2, blockLength *= 2, strips *= 2) {
    MergeStage<D>(data, pairs, blockLength, twiddles, strips, stripLength / 2);
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftMergeC32);

}  // namespace dsp
