/*
 * Checks the tone generator of each instruction family in two ways: closely against the exact
 * cosine, and bit for bit against the scalar recurrences of reference.h. The phase that a call
 * hands on is checked the same way, and must itself be acceptable as the start of the next call.
 * The last test fixes the order in which bad arguments are reported.
 */
#include "dsp/design/tone.h"

#include "tests/design/reference.h"
#include "tests/support/families.h"

namespace dsp::test {
namespace {

using Generator = decltype(ToneF64<Sse2>);

constexpr double Magnitude = 1.7;
constexpr double StartPhase = 5.1;

// The phase after `count` samples, less its whole turns.
double NextPhase(bool fused, int32_t count, double frequency) {
  const double angle = ProductPlus(fused, count, frequency * Turn, StartPhase);
  // The turns are counted with a rounded reciprocal and not by a division, and the result is later
  // compared for equality, so the form of this expression matters.
  return ProductPlus(fused, -std::floor(angle * (1 / Turn)), Turn, angle);
}

void ExpectTone(Generator* generate, bool fused, int32_t count, int placement) {
  const GuardedArray<double> dst(count, placement);
  for (const double frequency : {0.0, 0.013, 0.23, 0.49}) {
    const auto exact = [&](int32_t n) { return Magnitude * std::cos(Turn * frequency * n + StartPhase); };
    for (const int32_t hint : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << count << " samples at " << placement << " of " << frequency << ", " << hint);
      double phase = StartPhase;
      ASSERT_EQ(generate(dst.data(), count, Magnitude, frequency, &phase, hint), StatusOk);
      EXPECT_TRUE(Near(dst.Values(), Tabulate(count, exact), 1e-10));
      // Hint 1 is the one that selects the four-step recurrence in blocks; 0 and 2 must both give
      // the two-step one.
      EXPECT_TRUE(SameBits(dst.Values(), ToneByRecurrence(fused, count, Magnitude, frequency, StartPhase, hint == 1)));
      EXPECT_NEAR(phase, std::fmod(Turn * frequency * count + StartPhase, Turn), 1e-11);
      EXPECT_EQ(phase, NextPhase(fused, count, frequency));
    }
  }
}

FAMILY_SUITE(Tone, AllFamilies);

TYPED_TEST(Tone, IsTheCosineAndHandsOnItsPhase) {
  // The short counts end within the seeds, the one-step samples and the longer recurrences. 4107
  // samples run through two whole blocks and 11 samples of a third.
  for (const int32_t count : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 2048, 2049, 4096 + 11}) {
    for (const int placement : {0, 4, 8}) ExpectTone(ToneF64<TypeParam>, Is<TypeParam, Avx2>, count, placement);
  }
}

TYPED_TEST(Tone, AcceptsThePhaseThatItHandsOn) {
  // Whole turns from either edge of the range end within a rounding of that edge.
  Doubles dst(400);
  // At a quarter turn per sample, each multiple of 4 samples is a whole number of turns. A result
  // rounded up to Turn itself would be refused by the next call.
  for (const double start : {0.0, std::nextafter(Turn, 0.0)}) {
    for (int32_t count = 4; count <= 400; count += 4) {
      double phase = start;
      ASSERT_EQ(ToneF64<TypeParam>(dst.data(), count, 1, 0.25, &phase, ToneRunning), StatusOk);
      EXPECT_TRUE(phase >= 0 && phase < Turn) << count;
      // The remainder is the signed distance to the nearest whole turn, so a phase just below Turn
      // passes as well as one near 0.
      EXPECT_NEAR(std::remainder(phase, Turn), 0, 1e-12) << count;
    }
  }
}

TYPED_TEST(Tone, TestsItsArgumentsInOrderAndWritesNothing) {
  const GuardedArray<double> empty(0);  // faults if it is touched
  const auto expect = [](DspStatus status, double* dst, int32_t count, double magnitude, double frequency,
                         double start) {
    Doubles phase = {start};
    EXPECT_EQ(ToneF64<TypeParam>(dst, count, magnitude, frequency, phase.data(), ToneRunning), status);
    EXPECT_TRUE(SameBits(phase, {start}));
  };
  const double nan = std::nan("");
  EXPECT_EQ(ToneF64<TypeParam>(empty.data(), 0, 0, -1, nullptr, ToneRunning), StatusNullPointer);
  // Each call from here on breaks one argument along with some that are tested later, so the
  // status shows which test comes first: magnitude, frequency, phase, destination, length.
  for (const double magnitude : {0.0, -1.0, nan}) expect(StatusBadToneMagnitude, nullptr, 0, magnitude, -1, -1);
  for (const double frequency : {-0.1, 0.5, nan}) expect(StatusBadToneFrequency, nullptr, 0, 1, frequency, -1);
  for (const double phase : {-0.1, Turn, nan}) expect(StatusBadTonePhase, nullptr, 0, 1, 0.1, phase);
  expect(StatusNullPointer, nullptr, 0, 1, 0.1, 1);
  for (const int32_t count : {0, -1}) expect(StatusBadLength, empty.data(), count, 1, 0.1, 1);
}

}  // namespace
}  // namespace dsp::test
