/*
 * Runs multirate filters over random streams and compares the outputs with the resampling sum
 * taken from its definition, within a tolerance, or bit for bit where the order of additions is
 * fixed. A `Shape` lists tap count, up factor, up phase, down factor and down phase. One iteration
 * reads `down` inputs and writes `up` outputs, and four iterations make a cycle. A filter keeps
 * its history between calls, so a stream cut into several calls has to give the same outputs as
 * the whole, and a test that needs a fresh start builds a new filter.
 */
#include <algorithm>
#include <cmath>

#include "dsp/fir/multirate_kernel.h"
#include "tests/fir/streams.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/families.h"
#include "tests/support/guarded_array.h"

namespace dsp::test {
namespace {

struct Routines {
  MultirateInitFunction* init;
  FilterFunction* filter;
};

template <class Family>
constexpr Routines RoutinesOf = {FirMrInit<Family>, FirFilter<Family>};

void ExpectDefinition(Routines routines, const Shape& shape, const std::vector<int32_t>& calls, Arrays arrays) {
  const Samples taps = RandomSamples(shape.tapsLen, 1);
  const Samples input = InputFor(shape, calls);
  const Filter filter = NewMultirate(routines.init, shape, taps);
  const Samples output = FilterInCalls(routines.filter, filter.get(), shape, input, calls, arrays);
  EXPECT_LT(RelativeError(output, Resampled(shape, taps, {}, input)), Tolerance) << shape;
}

// Calls on both sides of the longest short one, ending at every place in a cycle. The delay line is moved to a guard
// page like the arrays, since a stray access to it would otherwise stay inside the filter's block.
void ExpectDefinitionOfEveryRoute(Routines routines) {
  const GuardedArray<ComplexF32> lineRoom(8192);
  for (const Shape& shape : MultirateShapes(60)) {
    const Samples taps = RandomSamples(shape.tapsLen, 1);
    const Samples history = RandomSamples(shape.HistoryLen(), 2);
    // The limit is the number of iterations whose inputs fit the stage. A shape like {8, 1, 0, 2,
    // 0} has a stage of 17, so the limit is 8 and the calls after the first four run 9, 8, 7, 10,
    // 11, 12, 17 and 20 iterations.
    const int32_t longestShort = NewMultirate(routines.init, shape, taps)->stageLen / shape.down;
    std::vector<int32_t> calls = {1, 4, 2, 3};
    for (int32_t more : {1, 0, -1, 2, 3, 4, 9, 12}) calls.push_back(longestShort + more);
    const Samples input = InputFor(shape, calls);
    const ExactSamples expected = Resampled(shape, taps, history, input);

    for (Arrays arrays : AllArrays) {
      const Filter filter = NewMultirate(routines.init, shape, taps, history);
      // The line holds the history, the stage and one more sample. The filter is built anew for
      // each arrangement because its calls overwrite the history.
      const int32_t lineLen = shape.HistoryLen() + filter->stageLen + 1;
      ComplexF32* line = lineRoom.data() + (arrays == Arrays::StartAtGuardPage ? 0 : lineRoom.size() - lineLen);
      std::copy_n(filter->delayLine, lineLen, line);
      filter->delayLine = line;
      const Samples output = FilterInCalls(routines.filter, filter.get(), shape, input, calls, arrays);
      EXPECT_LT(RelativeError(output, expected), Tolerance) << shape << ", arrays " << static_cast<int>(arrays);
    }
  }
}

FAMILY_SUITE(MultirateFilter, AllFamilies);

TYPED_TEST(MultirateFilter, ResamplesByTheDefinitionOnEveryRoute) {
  ExpectDefinitionOfEveryRoute(RoutinesOf<TypeParam>);
}

TYPED_TEST(MultirateFilter, WorksInPlaceBeyondItsWorkArea) {
  // No up factor exceeds its down factor here, so a call writes no more samples than it reads. The
  // long calls read 12288, 8193 and 8198 samples.
  ExpectDefinition(RoutinesOf<TypeParam>, {8, 1, 0, 2, 0}, {6144, 5}, Arrays::InPlace);
  ExpectDefinition(RoutinesOf<TypeParam>, {10, 3, 2, 3, 1}, {2 * 1365 + 1}, Arrays::InPlace);
  ExpectDefinition(RoutinesOf<TypeParam>, {5000, 4097, 5, 4099, 9}, {2}, Arrays::InPlace);
}

TYPED_TEST(MultirateFilter, AllocatesOnlyToExpandInPlaceAndChangesNothingIfThatFails) {
  const Shape shrinking = {10, 2, 1, 3, 1};
  const Shape expanding = {10, 3, 1, 2, 1};
  const Samples taps = RandomSamples(10, 1);
  const Filter shrinker = NewMultirate(FirMrInit<TypeParam>, shrinking, taps);
  const Filter expander = NewMultirate(FirMrInit<TypeParam>, expanding, taps);
  const Samples input = RandomSamples(120, 2);
  Samples data = input;
  Samples output(120);

  // Refuses the first request made from here on, so it has to come after both filters are built.
  const AllocationWatch watch(0);
  EXPECT_EQ(FirFilter<TypeParam>(data.data(), data.data(), 40, expander.get()), StatusNoMemory);
  EXPECT_TRUE(SameBits(data, input));
  // The same call into a separate array needs no memory. Its output is that of a filter with no
  // past, which shows that the failed call left the history alone as well as the samples.
  EXPECT_EQ(FirFilter<TypeParam>(data.data(), output.data(), 40, expander.get()), StatusOk);
  EXPECT_LT(RelativeError(output, Resampled(expanding, taps, {}, {input.begin(), input.begin() + 80})), Tolerance);
  EXPECT_EQ(FirFilter<TypeParam>(data.data(), data.data(), 40, shrinker.get()), StatusOk);
  EXPECT_EQ(watch.Requests(), 1);
  // Only the first request was refused, so a second try in place gets its memory. The array has
  // room for the 120 outputs made from 80 inputs.
  EXPECT_EQ(FirFilter<TypeParam>(data.data(), data.data(), 40, expander.get()), StatusOk);
}

TYPED_TEST(MultirateFilter, ForgetsABadSampleOnceItHasLeftTheHistory) {
  // The last window of a call of four iterations reaches the sample after its twelve inputs.
  const Shape shape = {9, 4, 1, 3, 1};
  const Filter filter = NewMultirate(FirMrInit<TypeParam>, shape, RandomSamples(9, 1));
  Samples input = RandomSamples(24 * 3, 2);
  // The first call reads 72 inputs, so this sample is 60 back when the next call starts, while
  // nine taps at an up factor of 4 meet at most three inputs. A leftover copy would show even
  // under a zero coefficient, because NaN times zero is NaN.
  input[12] = {NAN, INFINITY};
  FilterInCalls(FirFilter<TypeParam>, filter.get(), shape, input, {24}, Arrays::EndAtGuardPage);
  for (ComplexF32 output :
       FilterInCalls(FirFilter<TypeParam>, filter.get(), shape, input, {4}, Arrays::EndAtGuardPage)) {
    EXPECT_TRUE(std::isfinite(output.re) && std::isfinite(output.im));
  }
}

TYPED_TEST(MultirateFilter, RefusesACallWhoseLengthDoesNotFit) {
  const GuardedArray<ComplexF32> empty(0);  // faults if it is touched
  for (const Shape& shape : {Shape{1, 1, 0, 16, 0}, Shape{1, 16, 0, 1, 0}}) {
    const Filter filter = NewMultirate(FirMrInit<TypeParam>, shape, Samples(1));
    // At a factor of 16 the smallest count means 2^28 samples, or 2^31 bytes, one more than
    // `int32_t` holds. With 2^28 iterations the sample count is 2^32, which would wrap to 0 in 32
    // bits.
    for (int32_t iterations : {1 << 24, 1 << 28, INT32_MAX}) {
      EXPECT_EQ(FirFilter<TypeParam>(empty.data(), empty.data(), iterations, filter.get()), StatusBadLength);
    }
  }
}

// Three iterations make no cycle, so every output is a running sum. Avx2 fuses the products with the imaginary part.
TYPED_TEST(MultirateFilter, SumsOutputsOutsideCyclesOneTapAtATime) {
  const Shape shape = {19, 1, 0, 2, 0};
  const Samples taps = RandomSamples(19, 1);
  const Samples line = RandomSamples(19 + 6, 2);
  Samples expected(3);
  for (size_t i = 0; i < expected.size(); ++i) {
    for (size_t k = 0; k < taps.size(); ++k) {
      const ComplexF32 x = line[1 + 2 * i + k];
      const auto [re, im] = taps[taps.size() - 1 - k];
      expected[i].re += Is<TypeParam, Avx2> ? Fused(x.im, -im, x.re * re) : x.re * re - x.im * im;
      expected[i].im += Is<TypeParam, Avx2> ? Fused(x.im, re, x.re * im) : x.im * re + x.re * im;
    }
  }
  // The history is passed newest first, so it is `line` read backwards once the six inputs are
  // skipped.
  const Filter filter = NewMultirate(FirMrInit<TypeParam>, shape, taps, {line.rbegin() + 6, line.rend()});
  const Samples input(line.end() - 6, line.end());
  EXPECT_TRUE(
      SameBits(FilterInCalls(FirFilter<TypeParam>, filter.get(), shape, input, {3}, Arrays::InPlace), expected));
}

// One part of an output as the kernel sums it. An odd last tap goes to the lanes from `oddLane` on.
float LaneSum(const ComplexF32* window, const ComplexF32* row, int32_t taps, int oddLane) {
  float lanes[4] = {};
  for (int32_t tap = 0; tap < taps; ++tap) {
    // With three taps, tap 0 uses lanes 0 and 1, tap 1 lanes 2 and 3, and tap 2 the pair at
    // `oddLane`. The minus sign of the real part is already in the row, so both products are
    // added.
    const int lane = tap == taps - 1 && taps % 2 == 1 ? oddLane : 2 * (tap % 2);
    lanes[lane] += window[tap].re * row[tap].re;
    lanes[lane + 1] += window[tap].im * row[tap].im;
  }
  return (lanes[0] + lanes[2]) + (lanes[1] + lanes[3]);
}

TEST(MultirateKernel, KeepsItsOrderOfAdditionsAndReturnsWhereToGoOn) {
  constexpr int32_t Start = 5;
  constexpr int32_t Cycles = 3;
  for (int32_t up : {1, 3}) {
    for (int32_t taps : {1, 2, 3, 6, 7, 8, 9, 10, 16, 23, 256}) {
      const Shape shape = {taps * up, up, 0, 2, 1};
      const Filter filter = NewMultirate(FirMrInit, shape, RandomSamples(shape.tapsLen, 1));
      const auto* coeffs = static_cast<const ComplexF32*>(filter->coeffs);
      const Samples input = RandomSamples(Start + taps + Cycles * 4 * shape.down, 2);

      Samples expected;
      for (int32_t cycle = 0; cycle < Cycles; ++cycle) {
        const ComplexF32* window = &input[Start + cycle * 4 * shape.down];
        for (int32_t output = 0; output < 4 * up; ++output) {
          // Table entries are steps in bytes, 8 to a sample. The model sets its window afresh for
          // each cycle, while the kernel gets only the start, so the closing step of its table is
          // checked too.
          window += filter->phaseTable[output] / 8;
          expected.push_back({LaneSum(window, coeffs + output * filter->rowStride, taps, up == 1 ? 0 : 2),
                              LaneSum(window, coeffs + (4 * up + output) * filter->rowStride, taps, 0)});
        }
      }
      Samples output(expected.size());
      EXPECT_EQ(FirMrKernel(coeffs, input.data(), output.data(), Cycles * 4 * up, filter->phaseTable, up, Start, taps,
                            filter->rowStride),
                Start + Cycles * 4 * shape.down);
      EXPECT_TRUE(SameBits(output, expected)) << shape;
    }
  }
}

}  // namespace
}  // namespace dsp::test
