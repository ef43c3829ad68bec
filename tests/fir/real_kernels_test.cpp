/*
 * Checks the real-valued FIR kernels bit for bit against scalar models that add the same products
 * in the same order. The order matters because float addition rounds at each step, so another
 * order can change the last bit. StepModel, RowModel and InterpModel give the expected outputs.
 * ExpectBlock runs a block kernel on inputs beside a guard page and also checks the position it
 * returns, while the step kernel is fed one sample at a time and keeps its state between them.
 */
#include "dsp/fir/real_kernels.h"

#include "tests/support/guarded_array.h"
#include "tests/support/signals.h"

namespace dsp::test {
namespace {

using Floats = std::vector<float>;
using Lanes = std::array<float, 4>;

constexpr int32_t TapsLens[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 19, 29};

// Adds the products from `first` on, four at a time, then a pair, then one, and totals the lanes.
float FinishLanes(Lanes lanes, const float* window, const float* row, int32_t first, int32_t tapsLen) {
  // `first` is a multiple of 4 here, so product i belongs to lane i % 4, except that a single one
  // left after the pair goes to lane 0. For 15 taps from 8 on, products 8 to 11 fill lanes 0 to 3,
  // 12 and 13 go to lanes 0 and 1, and 14 goes to lane 0 instead of 2.
  for (int32_t i = first; i < tapsLen; ++i) lanes[i == tapsLen - 1 && i % 2 == 0 ? 0 : i % 4] += window[i] * row[i];
  return (lanes[0] + lanes[2]) + (lanes[1] + lanes[3]);
}

float StepModel(const float* window, const float* taps, int32_t tapsLen, bool oneFloatPastBoundary) {
  if (tapsLen < 12) {
    float sum = 0;
    for (int32_t i = 0; i < tapsLen; ++i) sum += window[i] * taps[i];
    return sum;
  }
  Lanes lanes = {};
  const int32_t inEights = tapsLen - tapsLen % 8;
  for (int32_t i = 0; i < inEights; ++i) {
    // Products i and i + 4 are added to each other before they join a lane, so the upper half of
    // each eight is skipped. The flag turns the lanes by one, which puts products 3 and 7 in lane
    // 0, but it does not turn the tail in FinishLanes.
    if (i % 8 < 4) lanes[(i + oneFloatPastBoundary) % 4] += window[i] * taps[i] + window[i + 4] * taps[i + 4];
  }
  return FinishLanes(lanes, window, taps, inEights, tapsLen);
}

// An output of the decimating or the general kernel.
float RowModel(const float* window, const float* row, int32_t tapsLen) {
  if (tapsLen >= 4) return FinishLanes({}, window, row, 0, tapsLen);
  // Short rows are summed in long double and rounded to float once, at the return.
  long double sum = 0;
  for (int32_t i = 0; i < tapsLen; ++i) sum += static_cast<long double>(window[i]) * row[i];
  return static_cast<float>(sum);
}

// An output of the interpolating kernel, whose coefficients lie four apart.
float InterpModel(const float* window, const float* coeffs, int32_t tapsLen) {
  const auto p = [&](int32_t i) { return window[i] * coeffs[4 * i]; };
  float sum = 0;
  int32_t i = 0;
  // Four products are totalled in pairs before they meet `sum`. With 7 taps this takes products 0
  // to 3, then the next line adds product 4 to the sum and, after it, the total of 6 and 5.
  for (; i + 4 <= tapsLen; i += 4) sum += (p(i + 1) + p(i)) + (p(i + 3) + p(i + 2));
  if (tapsLen - i == 3) return (sum + p(i)) + (p(i + 2) + p(i + 1));
  if (tapsLen - i == 2) return sum + (p(i + 1) + p(i));
  return tapsLen - i == 1 ? sum + p(i) : sum;
}

// Runs `kernel(src, dst)` on inputs that touch a guard page at either end, and expects its outputs and its result.
template <class Kernel>
void ExpectBlock(const Floats& input, const Floats& expected, int32_t nextPosition, Kernel kernel) {
  for (int placement : {StartsAtGuardPage, EndsAtGuardPage}) {
    const GuardedArray<float> dst(expected.size(), 4);
    EXPECT_EQ(kernel(GuardedArray(input, placement).data(), dst.data()), nextPosition);
    EXPECT_TRUE(SameBits(dst.Values(), expected));
  }
}

TEST(RealKernels, StepKeepsTheLastSamplesInOrderRoundItsRing) {
  for (int32_t tapsLen : TapsLens) {
    SCOPED_TRACE(testing::Message() << tapsLen << " taps");
    const int32_t steps = 3 * tapsLen + 1;
    const GuardedArray taps(RandomFloats(tapsLen, 1), 0);
    const GuardedArray line(Floats(2 * tapsLen), 0);
    FirState state = {};
    state.reversedTaps = reinterpret_cast<ComplexF32*>(taps.data());
    state.delayLine = reinterpret_cast<ComplexF32*>(line.data());
    state.tapsLen = tapsLen;

    Floats stream(tapsLen), outputs(steps), expected;
    for (float sample : RandomFloats(steps, 2)) {
      FirStepF32(&state, sample, &outputs[expected.size()]);
      stream.push_back(sample);
      // `stream` begins with tapsLen zeros, like the delay line, so `taken` counts the samples
      // pushed and is also where the newest window starts. For 13 taps the 14th sample gives
      // linePos 1, one float past a boundary.
      const int32_t taken = static_cast<int32_t>(stream.size()) - tapsLen;
      EXPECT_EQ(state.linePos, taken % tapsLen);
      expected.push_back(StepModel(&stream[taken], taps.data(), tapsLen, taken % tapsLen % 4 == 1));
    }
    EXPECT_TRUE(SameBits(outputs, expected));
  }
}

TEST(RealKernels, InterpolatorMakesFourOutputsOfEachWindow) {
  // The entries are steps from one window to the next, and the last one closes the cycle: -2 + 2 =
  // 0, then + 0 and + 1 reach 1, and + 3 leaves 4, from which the next cycle starts at 6. Nine
  // windows therefore end at 13 + 3 = 16.
  const int32_t table[] = {2, 0, 1, 3};
  const int32_t windows[] = {0, 0, 1, 6, 6, 7, 12, 12, 13};  // from position −2
  for (int32_t tapsLen : TapsLens) {
    SCOPED_TRACE(testing::Message() << tapsLen << " taps");
    const GuardedArray coeffs(RandomFloats(3 * 4 * tapsLen, 1));
    for (const auto& stop : {std::pair{7, 12}, std::pair{9, 16}}) {  // within a cycle, and at the end of one
      const int32_t count = 4 * stop.first;
      const Floats input = RandomFloats(windows[stop.first - 1] + tapsLen, 2);
      Floats expected(count);
      for (int32_t i = 0; i < count; ++i) {
        expected[i] = InterpModel(&input[windows[i / 4]], coeffs.data() + i / 4 % 3 * 4 * tapsLen + i % 4, tapsLen);
      }
      ExpectBlock(input, expected, stop.second, [&](const float* src, float* dst) {
        return FirInterpKernelF32(coeffs.data(), src, dst, count, table, table + 3, -2, tapsLen);
      });
    }
  }
}

TEST(RealKernels, DecimatorMakesOneOutputOfEachWindow) {
  constexpr int32_t Count = 24, Start = 5, Stride = 3;
  for (int32_t tapsLen : TapsLens) {
    SCOPED_TRACE(testing::Message() << tapsLen << " taps");
    const int32_t rows = tapsLen < 4 ? 4 : 1;
    const GuardedArray coeffs(RandomFloats(rows * tapsLen, 1), 0);
    const Floats input = RandomFloats(Start + (Count - 1) * Stride + tapsLen, 2);
    Floats expected(Count);
    for (int32_t i = 0; i < Count; ++i) {
      expected[i] = RowModel(&input[Start + i * Stride], coeffs.data() + i % rows * tapsLen, tapsLen);
    }
    ExpectBlock(input, expected, Start + Count * Stride, [&](const float* src, float* dst) {
      return FirDecimKernelF32(coeffs.data(), src, dst, Count, Start, tapsLen, Stride);
    });
  }
}

TEST(RealKernels, GeneralKernelTakesAnEntryAndARowForEachOutput) {
  constexpr int32_t Entries = 8, Base = -1, CycleStep = 11;
  const int32_t table[] = {1, 2, 2, 5, 6, 8, 9, 10, CycleStep};
  // Entries here are offsets within a cycle, not steps. Output 8 is the first of the second cycle
  // and reads from -1 + 11 + 1 = 11.
  const auto window = [&](int32_t i) { return Base + i / Entries * CycleStep + table[i % Entries]; };
  for (int32_t tapsLen : TapsLens) {
    SCOPED_TRACE(testing::Message() << tapsLen << " taps");
    const GuardedArray coeffs(RandomFloats(Entries * tapsLen, 1));
    for (int32_t count : {tapsLen < 4 ? 20 : 19, 3 * Entries}) {
      const Floats input = RandomFloats(window(count - 1) + tapsLen, 2);
      Floats expected(count);
      for (int32_t i = 0; i < count; ++i) {
        expected[i] = RowModel(&input[window(i)], coeffs.data() + i % Entries * tapsLen, tapsLen);
      }
      // Only whole cycles move the returned position: 20 outputs give -1 + 2 * 11 = 21 although a
      // third cycle has begun, and 24 give 32.
      ExpectBlock(input, expected, Base + count / Entries * CycleStep, [&](const float* src, float* dst) {
        return FirMrKernelF32(coeffs.data(), src, dst, count, table, table + Entries, Base, tapsLen);
      });
    }
  }
}

TEST(RealKernels, EmptyBlocksTouchNothingAndKeepThePosition) {
  const GuardedArray<float> floats(0);  // these fault if they are touched
  const GuardedArray<int32_t> table(0);
  float* none = floats.data();
  EXPECT_EQ(FirInterpKernelF32(none, none, none, 0, table.data(), table.data(), 7, 5), 7);
  EXPECT_EQ(FirDecimKernelF32(none, none, none, 0, 7, 5, 2), 7);
  EXPECT_EQ(FirMrKernelF32(none, none, none, 0, table.data(), table.data(), 7, 5), 7);
}

}  // namespace
}  // namespace dsp::test
