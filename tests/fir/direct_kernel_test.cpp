/*
 * Predicts the exact bits that a direct complex kernel writes by replaying its order of additions
 * in scalar code, and checks accuracy separately against wider arithmetic.
 * `ExpectOrderOfAdditions` pairs a kernel with a model for nine tap counts and hands both to
 * `ExpectModelOutputs`, which picks the lengths. A model is told the place of the output in its
 * call because peeled, paired and left-over outputs add in different orders, and float addition is
 * not associative. Changing the order in a kernel therefore needs the same change in its model.
 */
#include "dsp/fir/direct_kernel.h"

#include <cmath>

#include "dsp/core/alignment.h"
#include "tests/fir/direct_calls.h"
#include "tests/support/families.h"

namespace dsp::test {
namespace {

using Kernel = decltype(FirDirectByPairs);

// The products that make up the real or the imaginary part of one output.
struct Terms {
  std::span<const ComplexF32> taps;
  const ComplexF32* window;
  bool imaginary;

  int Len() const { return static_cast<int>(taps.size()); }
  ComplexF32 Tap(int k) const { return taps[Len() - 1 - k]; }
  std::pair<float, float> FactorsA(int k) const { return {imaginary ? window[k].im : window[k].re, Tap(k).re}; }
  // The minus sign of re·re − im·im sits on the sample, so the models have only additions.
  // Negating a float is exact and changes no rounding.
  std::pair<float, float> FactorsB(int k) const { return {imaginary ? window[k].re : -window[k].im, Tap(k).im}; }
  float A(int k) const { return FactorsA(k).first * FactorsA(k).second; }
  float B(int k) const { return FactorsB(k).first * FactorsB(k).second; }
};

float AddProduct(float sum, std::pair<float, float> factors, bool fused) {
  return fused ? Fused(factors.first, factors.second, sum) : sum + factors.first * factors.second;
}

// The order of a family's additions.
using Model = float (*)(const Terms&, const OutputPlace&);

// Adds the A product after rounding it by itself, then the B product. With `fused`, that second
// step rounds once instead of twice.
float SumInTurn(const Terms& t, bool fused) {
  float sum = 0;
  for (int k = 0; k < t.Len(); ++k) sum = AddProduct(sum + t.A(k), t.FactorsB(k), fused);
  return sum;
}

float FourA(const Terms& t, int k) { return (t.A(k) + t.A(k + 1)) + (t.A(k + 2) + t.A(k + 3)); }
float FourB(const Terms& t, int k) { return (t.B(k) + t.B(k + 1)) + (t.B(k + 2) + t.B(k + 3)); }

float SseModel(const Terms& t, const OutputPlace& place) {
  // A `dst` 8 bytes past a 16-byte boundary has its first output done alone, which brings the rest
  // to the boundary. Offsets such as 4 or 1 can't be mended by whole 8-byte samples, so nothing is
  // peeled.
  const int peeled = BytesPastBoundary(place.dst, 16) == 8 ? 1 : 0;
  float sum = 0;
  if (place.index < peeled) {
    for (int k = 0; k < t.Len(); ++k) sum += t.A(k) + t.B(k);
    return sum;
  }
  if (t.Len() == 1) return t.A(0) + t.B(0);
  if (t.Len() == 2) return (t.A(0) + t.B(0)) + (t.A(1) + t.B(1));
  if (t.Len() == 3) return (t.A(0) + t.A(1)) + ((t.A(2) + t.B(0)) + (t.B(1) + t.B(2)));
  if (t.Len() == 4) return FourA(t, 0) + FourB(t, 0);
  // Beyond four taps the outputs go in pairs, and an odd one may be left at the end. With 4
  // outputs and one peeled, 1 and 2 form a pair and 3 is summed in turn.
  if (place.index == place.count - 1 && (place.count - peeled) % 2 == 1) return SumInTurn(t, false);

  int k = 0;
  for (; k + 4 <= t.Len(); k += 4) sum = (sum + FourA(t, k)) + FourB(t, k);
  if (t.Len() - k == 3) return (sum + (t.B(k + 1) + t.B(k + 2))) + ((t.A(k) + t.A(k + 1)) + (t.A(k + 2) + t.B(k)));
  if (t.Len() - k == 2) return sum + ((t.A(k) + t.A(k + 1)) + (t.B(k) + t.B(k + 1)));
  return t.Len() - k == 1 ? sum + (t.A(k) + t.B(k)) : sum;
}

float PassValue(const Terms& t, int first, bool fused) {
  const int end = std::min(first + 4, t.Len());
  if (!fused && end - first == 4) return FourA(t, first) + FourB(t, first);
  float sumA = t.A(first);
  float sumB = t.B(first);
  for (int k = first + 1; k < end; ++k) {
    sumA = AddProduct(sumA, t.FactorsA(k), fused);
    sumB = AddProduct(sumB, t.FactorsB(k), fused);
  }
  return sumA + sumB;
}

template <bool Fuses>
float AvxModel(const Terms& t, const OutputPlace& place) {
  const bool inPasses = IsAligned(place.src, 8) && IsAligned(place.dst, 8);
  // Outputs before the 32-byte boundary are summed in turn: a `dst` 8 bytes past one has 24 bytes
  // to go, so these are outputs 0 to 2. If either pointer is off the 8-byte grid, the whole call
  // goes this way.
  if (!inPasses || place.index < BytesToBoundary(place.dst, 32) / 8) return SumInTurn(t, Fuses);
  float sum = PassValue(t, 0, Fuses);
  for (int k = 4; k < t.Len(); k += 4) sum += PassValue(t, k, Fuses);
  return sum;
}

std::vector<FirDirectTapRecord> Records(const Samples& taps) {
  std::vector<FirDirectTapRecord> records;
  for (ComplexF32 tap : taps) records.push_back(MakeDirectTapRecord(tap));
  return records;
}

void ExpectOrderOfAdditions(Kernel* kernel, Model model, int tapsPlacement) {
  // A deque leaves its elements in place as it grows at the end, so the `own` pointers held by the
  // lambdas stay valid.
  std::deque<GuardedArray<FirDirectTapRecord>> records;
  std::vector<DirectFilter<ComplexF32>> filters;
  for (int32_t tapsLen : {1, 2, 3, 4, 5, 6, 7, 8, 15}) {
    const Samples taps = RandomSamples(tapsLen, tapsLen);
    const FirDirectTapRecord* own = records.emplace_back(Records(taps), tapsPlacement).data();
    filters.push_back(
        {tapsLen, [=](const ComplexF32* src, ComplexF32* dst, int32_t count) { kernel(own, src, dst, count, tapsLen); },
         [=](const ComplexF32* window, const OutputPlace& place) {
           return ComplexF32{model({taps, window, false}, place), model({taps, window, true}, place)};
         }});
  }
  ExpectModelOutputs(filters, RandomSamples(DirectInputLen, 100), {EndsAtGuardPage, StartsAtGuardPage, 8, 5},
                     {0, 8, 16, 24, 4, 1});
}

void ExpectConvolution(Kernel* kernel, int32_t tapsLen) {
  constexpr int32_t Count = 301;
  const Samples taps = RandomSamples(tapsLen, 1);
  const Samples input = RandomSamples(Count + tapsLen - 1, 2);
  ExactSamples expected(Count);
  for (int32_t i = 0; i < Count; ++i) {
    for (int32_t age = 0; age < tapsLen; ++age) expected[i] += Widen(taps[age]) * Widen(input[i + tapsLen - 1 - age]);
  }
  Samples output(Count);
  kernel(GuardedArray(Records(taps)).data(), input.data(), output.data(), Count, tapsLen);
  EXPECT_LT(RelativeError(output, expected), 1e-6) << tapsLen << " taps";
}

FAMILY_SUITE(DirectKernel, AllFamilies);

TYPED_TEST(DirectKernel, Convolves) {
  for (int32_t tapsLen : {1, 4, 7, 130}) ExpectConvolution(FirDirectKernel<TypeParam>, tapsLen);
}

TEST(SseDirectKernel, AddsInItsOrderAtEveryLengthAndAlignment) {
  static_assert(&FirDirectKernelSse3 == &FirDirectKernelSse2 && &FirDirectKernelSse41 == &FirDirectKernelSse2);
  ExpectOrderOfAdditions(FirDirectKernelSse2, SseModel, StartsAtGuardPage);
}

FAMILY_SUITE(AvxDirectKernel, AvxFamilies);

TYPED_TEST(AvxDirectKernel, AddsInItsOrderAtEveryLengthAndAlignment) {
  constexpr int MisalignedTaps = 3;
  ExpectOrderOfAdditions(FirDirectKernel<TypeParam>, AvxModel<Is<TypeParam, Avx2>>, MisalignedTaps);
}

}  // namespace
}  // namespace dsp::test
