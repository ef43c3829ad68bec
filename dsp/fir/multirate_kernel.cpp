#include "dsp/fir/multirate_kernel.h"

#include "dsp/core/vector.h"
#include "dsp/fir/multirate_tables.h"

namespace dsp {
namespace {

constexpr int32_t TapsPerVector = 2;
constexpr int32_t TapsPerStep = 8;

// What one output is made of.
struct Output {
  const ComplexF32* window;
  FirMrRow row;
};

// The terms of an output's real and imaginary part, or sums of them, in four lanes each.
struct Terms {
  F32x4 real;
  F32x4 imaginary;
};

DSP_INLINE Terms TermsOfPair(const Output& output, int32_t tap) {
  const F32x4 samples = Load<F32x4, Access::Halves>(output.window + tap);
  return {samples * Load<F32x4, Access::Aligned>(output.row.forReal + tap),
          samples * Load<F32x4, Access::Aligned>(output.row.forImaginary + tap)};
}

template <bool RealTermsGoHigh>
DSP_INLINE Terms TermsOfOddTap(const Output& output, int32_t tap) {
  const F32x4 sample = LoadLowPair(output.window + tap);
  const F32x4 real = sample * LoadLowPair(output.row.forReal + tap);
  return {RealTermsGoHigh ? LowPairs(F32x4{}, real) : real, sample * LoadLowPair(output.row.forImaginary + tap)};
}

DSP_INLINE void Add(Terms& sums, const Terms& terms) {
  sums.real += terms.real;
  sums.imaginary += terms.imaginary;
  KeepInRegisters(sums.real, sums.imaginary);
}

// (re, im) of two outputs from their sums.
DSP_INLINE F32x4 Totals(const Terms& first, const Terms& second) {
  const F32x4 a = ZipLow(first.real, first.imaginary) + ZipHigh(first.real, first.imaginary);
  const F32x4 b = ZipLow(second.real, second.imaginary) + ZipHigh(second.real, second.imaginary);
  return LowPairs(a, b) + HighPairs(a, b);
}

template <bool RealTermsGoHigh>
DSP_INLINE F32x4 TwoOutputs(const Output& first, const Output& second, int32_t taps) {
  Terms a{};
  Terms b{};
  int32_t tap = 0;
  if (taps >= TapsPerVector) {
    a = TermsOfPair(first, 0);
    b = TermsOfPair(second, 0);
    tap = TapsPerVector;
  }
  const auto addPair = [&]() DSP_INLINE_LAMBDA {
    Add(a, TermsOfPair(first, tap));
    Add(b, TermsOfPair(second, tap));
    tap += TapsPerVector;
  };
  while (taps - tap >= TapsPerStep) {
    DSP_UNROLL
    for (int pair = 0; pair < TapsPerStep / TapsPerVector; ++pair) addPair();
  }
  while (taps - tap >= TapsPerVector) addPair();
  if (tap < taps) {
    Add(a, TermsOfOddTap<RealTermsGoHigh>(first, tap));
    Add(b, TermsOfOddTap<RealTermsGoHigh>(second, tap));
  }
  return Totals(a, b);
}

}  // namespace

int32_t FirMrKernel(const ComplexF32* coeffs, const ComplexF32* base, ComplexF32* dst, int32_t count,
                    const int32_t* phaseTable, int32_t upFactor, int32_t start, int32_t taps, int32_t rowStride) {
  const int32_t cycleOutputs = FirMrCycleIterations * upFactor;
  const FirMrPhaseTable phases = {phaseTable, cycleOutputs};
  const FirMrCoeffTable rows = {coeffs, cycleOutputs, rowStride};
  int32_t position = start;
  for (int32_t i = 0, output = 0; i < count; i += 2) {
    position += phases.SamplesToWindow(output);
    const Output first = {base + position, rows.Row(output++)};
    position += phases.SamplesToWindow(output);
    const Output second = {base + position, rows.Row(output++)};
    Store(dst + i, upFactor == 1 ? TwoOutputs<false>(first, second, taps) : TwoOutputs<true>(first, second, taps));
    if (output == cycleOutputs) {
      position += phases.SamplesToNextCycle();
      output = 0;
    }
  }
  return position;
}

}  // namespace dsp
