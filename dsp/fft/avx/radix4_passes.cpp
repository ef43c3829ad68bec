#include "dsp/fft/avx/pass_tables.h"
#include "dsp/fft/avx/passes.h"
#include "dsp/fft/common/radix4_pass.h"

namespace dsp {
namespace {

using enum Access;

// The 16- and 32-point passes take one butterfly of eight lanes at a time.
constexpr int32_t StepPoints = 4 * BlockPoints;

DSP_INLINE Split<F32x8> LoadIntoBothHalves(const FactorBlock<4>& block) {
  return {dsp::LoadIntoBothHalves(block.re), dsp::LoadIntoBothHalves(block.im)};
}

// Two four-lane blocks side by side.
DSP_INLINE Split<F32x8> LoadSideBySide(const ComplexF32* low, const ComplexF32* high) {
  const auto a = LoadSplit<F32x4, Unaligned>(low);
  const auto b = LoadSplit<F32x4, Unaligned>(high);
  return {Join(a.re, b.re), Join(a.im, b.im)};
}

}  // namespace

// A group fills only half a vector, so two run side by side.
template <class Family, Direction D>
void FftPass16C32(ComplexF32* data, const float* segment, int32_t count) {
  if (count < StepPoints) return;
  const auto& block = *BlocksAt<Radix4Block<4>>(segment);
  const Twiddles<F32x8> w = {LoadIntoBothHalves(block.w1), LoadIntoBothHalves(block.w2), LoadIntoBothHalves(block.w3)};
  for (; count >= StepPoints; count -= StepPoints, data += StepPoints) {
    ComplexF32* const next = data + StepPoints / 2;
    Quad<F32x8> legs;
    DSP_UNROLL
    for (int leg = 0; leg < 4; ++leg) {
      legs[leg] = LoadSideBySide(data + leg * FirstEvenQuarter, next + leg * FirstEvenQuarter);
    }
    legs = Radix4Butterfly<D>(legs, w);
    DSP_UNROLL
    for (int leg = 0; leg < 4; leg += 2) {
      const Split<F32x8>& a = legs[leg];
      const Split<F32x8>& b = legs[leg + 1];
      StoreSplit<Unaligned>(data + leg * FirstEvenQuarter, Split<F32x8>{LowHalves(a.re, b.re), LowHalves(a.im, b.im)});
      StoreSplit<Unaligned>(next + leg * FirstEvenQuarter,
                            Split<F32x8>{HighHalves(a.re, b.re), HighHalves(a.im, b.im)});
    }
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftPass16C32);

template <class Family, Direction D>
void FftPass32C32(ComplexF32* data, const float* segment, int32_t count) {
  if (count < StepPoints) return;
  const auto w = LoadTwiddles<F32x8, Unaligned>(*BlocksAt<Radix4Block<BlockPoints>>(segment));
  for (; count >= StepPoints; count -= StepPoints, data += StepPoints) {
    PutLegs(SplitSink<Unaligned>{data}, 0, FirstOddQuarter,
            Radix4Butterfly<D>(LoadLegs<F32x8, Unaligned>(data, FirstOddQuarter), w));
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftPass32C32);

template <class Family, Direction D>
void FftRadix4PassC32(ComplexF32* data, const float* segment, int32_t quarter, int32_t groups) {
  if (quarter > 0) Radix4Groups<D, F32x8, Unaligned>(data, quarter, groups, segment);
}
DSP_INSTANTIATE_DIRECTIONS(FftRadix4PassC32);

}  // namespace dsp
