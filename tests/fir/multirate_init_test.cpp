/*
 * Checks what initialization leaves in a filter, namely the phase table, the coefficient matrices,
 * the reversed taps and the delay line, against values worked out here. `TablesFor` uses a time
 * grid on which input i stands at i · up, and finds for each output of a cycle the oldest input
 * that a tap can meet. The other tests fix the order of the argument tests, the result when memory
 * runs out, and the layout of the block that holds all areas.
 */
#include <algorithm>
#include <cmath>

#include "dsp/core/alignment.h"
#include "tests/fir/streams.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/families.h"

namespace dsp::test {
namespace {

// The table has one step per output of a cycle, then a closing one that leads to the first window
// of the next cycle.
std::vector<int32_t> PhaseTableOf(const FirState& state) {
  return {state.phaseTable, state.phaseTable + 4 * state.upFactor + 1};
}

// The two tables in closed form.
struct Tables {
  std::vector<int32_t> phases;
  Samples coeffs;
};

Tables TablesFor(const Shape& shape, const Samples& taps) {
  Tables tables;
  Samples secondMatrix;
  int32_t previousStart = 0;
  for (int32_t output = 0; output < 4 * shape.up; ++output) {
    const int32_t time = output * shape.down + shape.downPhase - shape.upPhase;
    // For {10, 3, 1, 2, 1}, output 0 has time 0 and oldest input −3. That is index 1 of a delay
    // line with 4 samples of history, so the first step is 8 bytes.
    const auto oldest = static_cast<int32_t>(std::ceil((time - (shape.tapsLen - 1.0)) / shape.up));
    // With fewer taps than the up factor, an output can fall between inputs. One tap at up factor
    // 2 and time 3 gives input 2, whose tap index is −1. The window then stays where it was and
    // the row is all zeros, but output 0 has no earlier window to keep.
    const bool meetsAnInput = time - oldest * shape.up >= 0;
    const int32_t start = meetsAnInput || output == 0 ? shape.HistoryLen() + oldest : previousStart;
    tables.phases.push_back(8 * (start - previousStart));
    previousStart = start;
    for (int32_t column = 0; column < RoundUp(shape.HistoryLen(), 2); ++column) {
      const int32_t index = time - (oldest + column) * shape.up;
      const ComplexF32 tap = index >= 0 ? taps[index] : ComplexF32{};
      // Subtracting from 0 gives +0 for an `im` of +0, where a negation would give −0. The tables
      // are compared by bits, so the difference counts.
      tables.coeffs.push_back({tap.re, 0.0f - tap.im});
      secondMatrix.push_back({tap.im, tap.re});
    }
  }
  // This step is negative when the last window starts beyond one cycle's inputs. For {10, 3, 1, 2,
  // 1} it goes from index 9 to 8, which is −8 bytes.
  tables.phases.push_back(8 * (4 * shape.down - previousStart));
  tables.coeffs.insert(tables.coeffs.end(), secondMatrix.begin(), secondMatrix.end());
  return tables;
}

void ExpectContents(MultirateInitFunction* init, const Shape& shape) {
  SCOPED_TRACE(testing::Message() << shape);
  const AllocationWatch watch;
  const Samples taps = RandomSamples(shape.tapsLen, 1);
  const Samples history = RandomSamples(shape.HistoryLen(), 2);
  const Filter filter = NewMultirate(init, shape, taps, history);
  EXPECT_EQ(watch.LiveBlocks(), 1);

  const Tables expected = TablesFor(shape, taps);
  const auto* coeffs = static_cast<const ComplexF32*>(filter->coeffs);
  EXPECT_EQ(PhaseTableOf(*filter), expected.phases);
  EXPECT_TRUE(SameBits(Samples(coeffs, coeffs + expected.coeffs.size()), expected.coeffs));
  EXPECT_TRUE(
      SameBits(Samples(filter->reversedTaps, filter->reversedTaps + taps.size()), {taps.rbegin(), taps.rend()}));

  // The delay line holds the history oldest first, the reverse of the order in which it is passed,
  // then zeros for the stage and one more sample.
  Samples line(history.rbegin(), history.rend());
  line.resize(line.size() + filter->stageLen + 1);
  EXPECT_TRUE(SameBits(Samples(filter->delayLine, filter->delayLine + line.size()), line));
}

FAMILY_SUITE(MultirateInit, AllFamilies);

TYPED_TEST(MultirateInit, BuildsTheTablesOfTheClosedForm) {
  for (const Shape& shape : MultirateShapes(300)) ExpectContents(FirMrInit<TypeParam>, shape);
}

TYPED_TEST(MultirateInit, TestsItsArgumentsInOrderAndRefusesWhatDoesNotFit) {
  const std::pair<Shape, DspStatus> cases[] = {{{0, 0, -1, 0, -1}, StatusBadTapCount},
                                               {{1, 0, -1, 1, 0}, StatusBadFactor},
                                               {{1, 1, -1, -1, 0}, StatusBadFactor},
                                               {{1, 2, 2, 3, 0}, StatusBadPhase},
                                               {{1, 2, -1, 3, 0}, StatusBadPhase},
                                               {{1, 2, 0, 3, 3}, StatusBadPhase},
                                               {{1, 2, 0, 3, -1}, StatusBadPhase},
                                               {{INT32_MAX, 1, 0, 1, 0}, StatusNoMemory},
                                               {{1 << 25, 1, 0, 1, 0}, StatusNoMemory},
                                               {{1, 1 << 24, 0, 1, 0}, StatusNoMemory},
                                               {{1, 1, 0, 1 << 24, 0}, StatusNoMemory},
                                               {{1, 16383, 0, 32770, 7}, StatusNoMemory},  // the cycle ends at 2^31 − 1
                                               {{INT32_MAX, INT32_MAX, 0, INT32_MAX, 0}, StatusNoMemory}};
  const AllocationWatch watch;
  const ComplexF32 tap = {};
  FirState before = {};
  FirState* state = &before;
  EXPECT_EQ(FirMrInit<TypeParam>(nullptr, &tap, 0, 0, 0, 0, 0, nullptr), StatusNullPointer);
  EXPECT_EQ(FirMrInit<TypeParam>(&state, nullptr, 0, 0, 0, 0, 0, nullptr), StatusNullPointer);
  for (const auto& [s, status] : cases) {
    EXPECT_EQ(FirMrInit<TypeParam>(&state, &tap, s.tapsLen, s.up, s.upPhase, s.down, s.downPhase, nullptr), status)
        << s;
  }
  // A refused call leaves the caller's pointer alone and requests no memory, so the argument tests
  // have to precede the first allocation.
  EXPECT_EQ(state, &before);
  EXPECT_EQ(watch.Requests(), 0);
}

TYPED_TEST(MultirateInit, LeaksNothingWhenAnAllocationFails) {
  const ComplexF32 tap = {};
  // Refusing the second request is the harder case, since the first block has been obtained by
  // then and has to be released.
  for (int refused : {0, 1}) {
    const AllocationWatch watch(refused);
    FirState* state = nullptr;
    EXPECT_EQ(FirMrInit<TypeParam>(&state, &tap, 1, 3, 0, 2, 0, nullptr), StatusNoMemory);
    EXPECT_EQ(state, nullptr);
  }
}

TEST(MultirateBlock, HasTheSizesWorkedOutByHand) {
  struct Case {
    Shape shape;
    int32_t stageLen;
    int32_t stagedOutputs;
    std::vector<ptrdiff_t> areaBytes;
    std::vector<int32_t> phases;
  };
  const Case cases[] = {{{8, 1, 0, 2, 0}, 17, 4, {64, 896, 32, 208}, {8, 16, 16, 16, 8}},
                        {{256, 1, 0, 2, 0}, 265, 128, {2048, 16768, 32, 4176}, {8, 16, 16, 16, 8}},
                        {{10, 3, 1, 2, 1}, 13, 12, {80, 1152, 64, 144}, {8, 8, 8, 0, 8, 8, 0, 8, 8, 0, 8, 8, -8}}};
  // Distances between areas include their padding. For {8, 1, 0, 2, 0} the 5 phase steps take 20
  // bytes but the next area starts after 32, while the 8 + 17 + 1 samples of the delay line fill
  // exactly 208.
  const auto bytesBetween = [](const void* from, const void* to) {
    return static_cast<const std::byte*>(to) - static_cast<const std::byte*>(from);
  };
  for (const Case& expected : cases) {
    SCOPED_TRACE(testing::Message() << expected.shape);
    const Filter filter = NewMultirate(FirMrInit, expected.shape, Samples(expected.shape.tapsLen));
    EXPECT_EQ(filter->stageLen, expected.stageLen);
    EXPECT_EQ(filter->stagedOutputs, expected.stagedOutputs);
    EXPECT_EQ(PhaseTableOf(*filter), expected.phases);
    const std::vector areaBytes = {
        bytesBetween(filter->reversedTaps, filter->coeffs), bytesBetween(filter->coeffs, filter->phaseTable),
        bytesBetween(filter->phaseTable, filter->delayLine), bytesBetween(filter->delayLine, filter->workArea)};
    EXPECT_EQ(areaBytes, expected.areaBytes);
  }
}

}  // namespace
}  // namespace dsp::test
