// A pass sums two outputs side by side, which gives the adders four independent chains. With two vectors of samples,
// one of taps and one product, those four sums fill the eight registers of 32-bit code exactly. So every value is
// loaded once and every product added at once, where the compiler would read again and reorder until it spills.
#include "dsp/fir/multirate_kernel.h"

#include "dsp/core/vector.h"
#include "dsp/fir/multirate_tables.h"

namespace dsp {
namespace {

using enum Access;

constexpr int32_t OutputsPerPass = 2;
constexpr int32_t TapsPerVector = 2;
constexpr int32_t TapsPerStep = 8;

// Adding to −0 changes nothing, not even the sign of a zero, so the first products become the sums as they are.
constexpr F32x4 EmptySum = Broadcast<F32x4>(-0.0f);

// An output in the making: the samples and taps that are still to come, and the sums towards its two parts.
struct Output {
  const ComplexF32* window;
  FirMrRow row;
  F32x4 real = EmptySum;
  F32x4 imaginary = EmptySum;
};

template <Access A>
DSP_INLINE F32x4 LoadOnce(const ComplexF32* pair) {
  F32x4 value = Load<F32x4, A>(pair);
  KeepInRegisters(value);
  return value;
}

DSP_INLINE void Accumulate(F32x4& sum, F32x4 products) {
  sum += products;
  FinishHere(sum);
}

DSP_INLINE void Advance(Output& output, int32_t taps) {
  output.window += taps;
  output.row.forReal += taps;
  output.row.forImaginary += taps;
}

template <bool SameRow, int32_t Taps>
DSP_INLINE void AddTaps(Output& a, Output& b) {
  DSP_UNROLL
  for (int32_t tap = 0; tap < Taps; tap += TapsPerVector) {
    const F32x4 aSamples = LoadOnce<Unaligned>(a.window + tap);
    const F32x4 bSamples = LoadOnce<Unaligned>(b.window + tap);

    const F32x4 forReal = LoadOnce<Aligned>(a.row.forReal + tap);
    Accumulate(a.real, aSamples * forReal);
    Accumulate(b.real, bSamples * (SameRow ? forReal : Load<F32x4, Aligned>(b.row.forReal + tap)));

    const F32x4 forImaginary = LoadOnce<Aligned>(a.row.forImaginary + tap);
    Accumulate(a.imaginary, aSamples * forImaginary);
    Accumulate(b.imaginary, bSamples * (SameRow ? forImaginary : Load<F32x4, Aligned>(b.row.forImaginary + tap)));
  }
  Advance(a, Taps);
  Advance(b, Taps);
}

// The products of an odd last tap go to lanes 0 and 1, but for the real part to lanes 2 and 3 where the rows differ.
template <bool SameRow>
DSP_INLINE void AddOddTap(Output& output) {
  const F32x4 sample = LoadLowPair(output.window);
  const F32x4 real = sample * LoadLowPair(output.row.forReal);
  Accumulate(output.real, SameRow ? real : LowPairs(F32x4{}, real));
  Accumulate(output.imaginary, sample * LoadLowPair(output.row.forImaginary));
}

// Lane 0 + lane 2 of the real and of the imaginary sum, then lane 1 + lane 3 of each.
DSP_INLINE F32x4 HalfTotals(const Output& output) {
  return ZipLow(output.real, output.imaginary) + ZipHigh(output.real, output.imaginary);
}

// The two outputs, as two samples.
template <bool SameRow>
DSP_INLINE F32x4 Pass(Output a, Output b, int32_t taps) {
  for (; taps >= TapsPerStep; taps -= TapsPerStep) AddTaps<SameRow, TapsPerStep>(a, b);
  for (; taps >= TapsPerVector; taps -= TapsPerVector) AddTaps<SameRow, TapsPerVector>(a, b);
  if (taps > 0) {
    AddOddTap<SameRow>(a);
    AddOddTap<SameRow>(b);
  }
  const F32x4 aHalves = HalfTotals(a);
  const F32x4 bHalves = HalfTotals(b);
  return LowPairs(aHalves, bHalves) + HighPairs(aHalves, bHalves);
}

// With an upFactor of 1, all the rows are the same and the windows evenly spaced.
DSP_INLINE void Decimate(FirMrRow row, int32_t taps, const ComplexF32* window, int32_t spacing, ComplexF32* dst,
                         int32_t count) {
  for (const ComplexF32* end = dst + count; dst != end; dst += OutputsPerPass, window += OutputsPerPass * spacing) {
    Store(dst, Pass<true>({window, row}, {window + spacing, row}, taps));
  }
}

int32_t Resample(FirMrCoeffTable rows, int32_t taps, FirMrPhaseTable phases, const ComplexF32* base, int32_t position,
                 ComplexF32* dst, int32_t count) {
  for (int32_t i = 0, output = 0; i < count; i += OutputsPerPass) {
    position += phases.SamplesToWindow(output);
    const Output a = {base + position, rows.Row(output++)};
    position += phases.SamplesToWindow(output);
    const Output b = {base + position, rows.Row(output++)};
    Store(dst + i, Pass<false>(a, b, taps));
    if (output == phases.cycleOutputs) {
      position += phases.SamplesToNextCycle();
      output = 0;
    }
  }
  return position;
}

}  // namespace

int32_t FirMrKernel(const ComplexF32* coeffs, const ComplexF32* base, ComplexF32* dst, int32_t count,
                    const int32_t* phaseTable, int32_t upFactor, int32_t start, int32_t taps, int32_t rowStride) {
  if (count == 0) return start;
  const int32_t cycleOutputs = FirMrCycleIterations * upFactor;
  const FirMrPhaseTable phases = {phaseTable, cycleOutputs};
  const FirMrCoeffTable rows = {coeffs, cycleOutputs, rowStride};
  if (upFactor != 1) return Resample(rows, taps, phases, base, start, dst, count);

  const ComplexF32* window = base + (start + phases.SamplesToWindow(0));
  const int32_t downFactor = phases.SamplesToWindow(1);
  if (taps == TapsPerStep) {
    // A pass of a single step is so short that its loop tests would count. A constant length removes them.
    Decimate(rows.Row(0), TapsPerStep, window, downFactor, dst, count);
  } else {
    Decimate(rows.Row(0), taps, window, downFactor, dst, count);
  }
  return start + count * downFactor;
}

}  // namespace dsp
