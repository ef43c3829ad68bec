#include "dsp/fft/common/column_pass.h"

#include "dsp/fft/common/radix4_pass.h"

namespace dsp {
namespace {

using Block = Split<WideF32>;
constexpr int Lanes = LaneCount<WideF32>;

// w·exp(−iπ/4)
DSP_INLINE Block EighthTurn(const Block& w) { return {(w.re + w.im) * SqrtHalf, (w.im - w.re) * SqrtHalf}; }

// w·exp(−iπ/2)
DSP_INLINE Block QuarterTurn(const Block& w) { return {w.im, -w.re}; }

// The radix-4 butterfly with its two radix-2 stages written out. It costs a fourth product, and needs no w3.
template <Direction D>
DSP_INLINE Quad<WideF32> TwoStageButterfly(const Quad<WideF32>& x, const Block& w1, const Block& w2) {
  const auto odd = SumAndDifference(x[2], Twiddle<D>(x[3], w2));
  const Pair<Block> twiddledOdd = {Twiddle<D>(odd.first, w1), Twiddle<D>(odd.second, w1)};
  return FinishDft4<D>(SumAndDifference(x[0], Twiddle<D>(x[1], w2)), twiddledOdd);
}

// Half of the last pass. Its factors are the largest part of the column table, so both halves read the same ones.
template <Direction D, bool SecondHalf>
void HalfOfLastPass(ComplexF32* data, ptrdiff_t quarter, const float* segment) {
  const auto* stored = BlocksAt<ReducedBlock<Lanes>>(segment);
  for (const ComplexF32* end = data + quarter / 2; data < end; data += Lanes, ++stored) {
    const Block w1 = LoadSplit<WideF32, WorkAccess>(&stored->w1);
    const Block w2 = LoadSplit<WideF32, WorkAccess>(&stored->w2);
    const Quad<WideF32> x = LoadLegs<WideF32, WorkAccess>(data, quarter);
    PutLegs(SplitSink<WorkAccess>{data}, 0, quarter,
            SecondHalf ? TwoStageButterfly<D>(x, EighthTurn(w1), QuarterTurn(w2)) : TwoStageButterfly<D>(x, w1, w2));
  }
}

}  // namespace

template <class Family, Direction D>
void FftColumnPassC32(ComplexF32* block, int32_t quarter, int32_t groups, const float* segment) {
  if (groups == 1) {
    HalfOfLastPass<D, false>(block, quarter, segment);
    HalfOfLastPass<D, true>(block + quarter / 2, quarter, segment);
  } else {
    Radix4Groups<D, WideF32, WorkAccess>(block, quarter, groups, segment);
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftColumnPassC32);

}  // namespace dsp
