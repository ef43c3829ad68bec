/*
 * Applies Hamming, Hann, Bartlett and Blackman windows to real or complex doubles, given as a low
 * and a high end. Each kernel gathers its pointers into a WindowEnds and hands it, with the
 * window's constants, to an Apply function, which sets up a generator of weights and passes that
 * to a walk over the ends. The generators carry state: every call yields the next weight or pair,
 * counted from n = 0, so a walk must ask for them in order and use each result before it asks
 * again.
 */
#include "dsp/design/window_kernels.h"

#include "dsp/design/window_shapes.h"
#include "dsp/design/window_walk.h"

namespace dsp {
namespace {

using enum Access;
using Extended = long double;

// The error of a recurrence grows with its length. Beyond this many weights at each end, Blackman's is kept extended.
constexpr int32_t BlackmanExtendedAbove = 512;

// w[n] = offset − amplitude·cos(nθ)
struct RaisedCosine {
  double amplitude;
  double offset;
};

constexpr RaisedCosine Hamming = {HammingAmplitude, 0.54};
constexpr RaisedCosine Hann = {HannAmplitude, 0.5};

// h[n] = amplitude·cos(nθ) from n = 0. The cosine is even, so `scaledCos` serves as h[−1].
template <class Real>
CosineRecurrence<Real> Cosines(double amplitude, double scaledCos, double twiceCos) {
  // Starting at h[−1] and h[0], one step leaves h[0] and h[1] held, so the first Take returns
  // h[0]. With amplitude 0.5 and θ = 60° the step gives 1·0.5 − 0.25 = 0.25, which is 0.5·cos 60°.
  CosineRecurrence<Real> cosines = {twiceCos, scaledCos, amplitude};
  cosines.Extend();
  return cosines;
}

// The weights are `shape(h[n])`.
template <class Shape>
void WalkCosines(WindowEnds<double> ends, CosineRecurrence<F64x2> cosines, Shape shape) {
  // The lambda advances the captured recurrence. A lone weight is lane 0 of a fresh pair whose
  // lane 1 is lost, so it can only be the last one asked for.
  const auto nextPair = [&] { return shape(cosines.Take()); };
  WalkPairs(ends, nextPair, [&] { return nextPair()[0]; });
}

template <class Shape>
void WalkCosines(WindowEnds<ComplexF64> ends, CosineRecurrence<double> cosines, Shape shape) {
  // A complex sample fills a vector by itself, so the weights come singly from a scalar
  // recurrence. Alignment is tested once here, and not for each sample.
  WithAccess<Unaligned>(ends.AreAligned(), [&]<Access A>() DSP_INLINE_LAMBDA {
    WalkComplex<A, A>(ends, [&] { return shape(cosines.Take()); });
  });
}

void ApplyRaisedCosine(RaisedCosine window, WindowEnds<double> ends, double scaledCos, double twiceCos,
                       double twiceCosDoubled) {
  // Only the first four terms are worked out in extended precision. InPairs rounds them to double,
  // and from there each lane runs in double with the factor for a doubled angle.
  const auto cosines = InPairs(Cosines<Extended>(window.amplitude, scaledCos, twiceCos), twiceCosDoubled);
  WalkCosines(ends, cosines, [=](F64x2 h) { return window.offset - h; });
}

void ApplyRaisedCosine(RaisedCosine window, WindowEnds<ComplexF64> ends, double scaledCos, double twiceCos) {
  const auto cosines = Cosines<double>(window.amplitude, scaledCos, twiceCos);
  WalkCosines(ends, cosines, [=](double h) { return window.offset - h; });
}

// `rounded` is the recurrence in double that continues `extended`, and serves the shorter windows.
template <class T, class V>
void ApplyBlackman(WindowEnds<T> ends, double alpha, CosineRecurrence<Extended> extended, CosineRecurrence<V> rounded) {
  // Exactly 512 weights still take the recurrence in double. Above that, each weight is computed
  // in extended precision, one at a time, with alpha widened so that the whole formula is
  // evaluated in that type.
  if (ends.half > BlackmanExtendedAbove) {
    WalkExtended(ends, [&] { return BlackmanWeight(extended.Take(), Extended{alpha}); });
  } else {
    WalkCosines(ends, rounded, [=](V h) { return BlackmanWeight(h, alpha); });
  }
}

// The Bartlett weights are running sums. They start just before the array, so that the first comes out as 0.
void ApplyBartlett(WindowEnds<double> ends, double step) {
  // With a step of 0.25 the pairs start at (−0.5, −0.25), and the calls return (0, 0.25) and then
  // (0.5, 0.75). A lone weight after them is 0.75 + 0.25 = 1; with no pair before it, it is −0.25
  // + 0.25 = 0.
  F64x2 weights = {-2 * step, -step};
  const auto nextPair = [&] { return weights += 2 * step; };
  WalkPairs(ends, nextPair, [&] { return weights[1] + step; });
}

void ApplyBartlett(WindowEnds<ComplexF64> ends, double step) {
  // The step is added before the weight is returned, so a start of −step makes the first weight 0
  // and the second one step.
  double weight = -step;
  WithAccess<Unaligned>(ends.LowIsAligned(), [&]<Access Low>() DSP_INLINE_LAMBDA {
    WalkComplex<Low, Unaligned, true>(ends, [&] { return weight += step; });
  });
}

}  // namespace

// The cosine constants are all plain doubles, and their order differs between the kernels and from
// that of ApplyRaisedCosine. A swapped pair would compile without complaint, so match them by name
// at each call.
void WinHammingF64InPlaceKernel(double* low, double* high, int32_t half, double twiceCosDoubled, double scaledCos,
                                double twiceCos) {
  ApplyRaisedCosine(Hamming, InPlace(low, high, half), scaledCos, twiceCos, twiceCosDoubled);
}

void WinHammingF64Kernel(const double* srcLow, const double* srcHigh, double* dstLow, double* dstHigh, int32_t count,
                         double twiceCosDoubled, double scaledCos, double twiceCos) {
  const auto ends = AroundCopiedCentre(srcLow, srcHigh, dstLow, dstHigh, count);
  ApplyRaisedCosine(Hamming, ends, scaledCos, twiceCos, twiceCosDoubled);
}

// Here `twiceCos` comes before `scaledCos`, the reverse of WinHammingC64Kernel.
void WinHammingC64InPlaceKernel(ComplexF64* low, ComplexF64* high, int32_t half, double twiceCos, double scaledCos) {
  ApplyRaisedCosine(Hamming, InPlace(low, high, half), scaledCos, twiceCos);
}

void WinHammingC64Kernel(const ComplexF64* srcLow, const ComplexF64* srcHigh, ComplexF64* dstLow, ComplexF64* dstHigh,
                         int32_t count, double scaledCos, double twiceCos) {
  ApplyRaisedCosine(Hamming, AroundCopiedCentre(srcLow, srcHigh, dstLow, dstHigh, count), scaledCos, twiceCos);
}

void WinHannF64InPlaceKernel(double* low, double* high, int32_t half, double twiceCosDoubled, double scaledCos,
                             double twiceCos) {
  ApplyRaisedCosine(Hann, InPlace(low, high, half), scaledCos, twiceCos, twiceCosDoubled);
}

void WinHannF64Kernel(const double* srcLow, const double* srcHigh, double* dstLow, double* dstHigh, int32_t count,
                      double twiceCosDoubled, double scaledCos, double twiceCos) {
  const auto ends = AroundCopiedCentre(srcLow, srcHigh, dstLow, dstHigh, count);
  ApplyRaisedCosine(Hann, ends, scaledCos, twiceCos, twiceCosDoubled);
}

// As in the Hamming pair, this takes `twiceCos` first and WinHannC64Kernel takes it second.
void WinHannC64InPlaceKernel(ComplexF64* low, ComplexF64* high, int32_t half, double twiceCos, double scaledCos) {
  ApplyRaisedCosine(Hann, InPlace(low, high, half), scaledCos, twiceCos);
}

void WinHannC64Kernel(const ComplexF64* srcLow, const ComplexF64* srcHigh, ComplexF64* dstLow, ComplexF64* dstHigh,
                      int32_t count, double scaledCos, double twiceCos) {
  ApplyRaisedCosine(Hann, AroundCopiedCentre(srcLow, srcHigh, dstLow, dstHigh, count), scaledCos, twiceCos);
}

void WinBartlettF64InPlaceKernel(double* low, double* high, int32_t half, double step) {
  ApplyBartlett(InPlace(low, high, half), step);
}

void WinBartlettF64Kernel(const double* srcLow, const double* srcHigh, double* dstLow, double* dstHigh, int32_t count,
                          double step) {
  ApplyBartlett(AroundCopiedCentre(srcLow, srcHigh, dstLow, dstHigh, count), step);
}

void WinBartlettC64InPlaceKernel(ComplexF64* low, ComplexF64* high, int32_t half, double step) {
  ApplyBartlett(InPlace(low, high, half), step);
}

void WinBartlettC64Kernel(const ComplexF64* srcLow, const ComplexF64* srcHigh, ComplexF64* dstLow, ComplexF64* dstHigh,
                          int32_t count, double step) {
  ApplyBartlett(AroundCopiedCentre(srcLow, srcHigh, dstLow, dstHigh, count), step);
}

void WinBlackmanF64Kernel(const double* srcLow, const double* srcHigh, double* dstLow, double* dstHigh, int32_t count,
                          double alpha, double scaledCos, double twiceCos, double twiceCosDoubled) {
  const auto ends = AroundCopiedCentre(srcLow, srcHigh, dstLow, dstHigh, count);
  const auto seeds = Cosines<Extended>(BlackmanAmplitude, scaledCos, twiceCos);
  // InPairs works on a copy of the seeds, so both recurrences start at h[0], whichever one
  // ApplyBlackman then uses.
  ApplyBlackman(ends, alpha, seeds, InPairs(seeds, twiceCosDoubled));
}

void WinBlackmanC64Kernel(const ComplexF64* srcLow, const ComplexF64* srcHigh, ComplexF64* dstLow, ComplexF64* dstHigh,
                          int32_t count, double alpha, double scaledCos, double twiceCos) {
  const auto ends = AroundCopiedCentre(srcLow, srcHigh, dstLow, dstHigh, count);
  const auto seeds = Cosines<Extended>(BlackmanAmplitude, scaledCos, twiceCos);
  // Built by hand to hold h[0] and h[1], the same state as `seeds`, with h[1] rounded to double
  // only after it was computed in extended precision.
  ApplyBlackman(ends, alpha, seeds,
                CosineRecurrence<double>{twiceCos, BlackmanAmplitude, static_cast<double>(seeds.newer)});
}

}  // namespace dsp
