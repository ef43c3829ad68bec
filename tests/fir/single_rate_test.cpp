/*
 * Tests the single-rate filter, which convolves directly or by transforms, for each family of
 * routines. ExpectConvolution makes a filter, runs a stream through it in calls of chosen lengths
 * and compares the result with the double-precision reference from Resampled. Because the state
 * carries the history from call to call, a path that leaves it wrong spoils the outputs of the
 * next call. Other tests alter the state by hand to show which path ran and what a failure leaves
 * behind, and the last ones cover the arguments and allocations of the initialiser.
 */
#include <algorithm>

#include "dsp/fir/overlap_save.h"
#include "dsp/fir/single_rate_init.h"
#include "tests/fir/streams.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/families.h"

namespace dsp::test {
namespace {

constexpr int32_t NoFft = -1;

// Plain pointers let the helpers below stay ordinary functions, since the routines of the families
// share one signature.
struct Routines {
  decltype(FirSrInit<Sse2>)* init;
  FilterFunction* filter;
};

template <class Family>
constexpr Routines RoutinesOf = {FirSrInit<Family>, FirFilter<Family>};

Filter NewSingleRate(Routines routines, const Samples& taps, int32_t fftOrder, const Samples& history = {}) {
  FirState* state = nullptr;
  EXPECT_EQ(routines.init(&state, taps.data(), static_cast<int32_t>(taps.size()),
                          history.empty() ? nullptr : history.data(), fftOrder),
            StatusOk);
  return Filter(state);
}

void ExpectConvolution(Routines routines, int32_t tapsLen, int32_t fftOrder, const std::vector<int32_t>& calls) {
  SCOPED_TRACE(testing::Message() << tapsLen << " taps, order " << fftOrder);
  const Shape shape = {tapsLen};
  const Samples taps = RandomSamples(tapsLen, 1);
  // Even lengths pass no history, which must act as zeros, and odd lengths pass a random one.
  const Samples history = tapsLen % 2 == 0 ? Samples() : RandomSamples(tapsLen, 2);
  const Samples input = InputFor(shape, calls);
  const ExactSamples expected = Resampled(shape, taps, history, input);
  for (Arrays arrays : AllArrays) {
    const AllocationWatch watch;
    const Filter filter = NewSingleRate(routines, taps, fftOrder, history);
    const int requests = watch.Requests();
    const Samples output = FilterInCalls(routines.filter, filter.get(), shape, input, calls, arrays);
    EXPECT_LT(RelativeError(output, expected), Tolerance) << "arrays " << static_cast<int>(arrays);
    // The count was taken after the initialiser, so this demands that filtering itself allocates
    // nothing.
    EXPECT_EQ(watch.Requests(), requests);
  }
}

FAMILY_SUITE(SingleRateFilter, AllFamilies);

TYPED_TEST(SingleRateFilter, ConvolvesDirectlyInCallsOfAnyLength) {
  for (int32_t tapsLen : {1, 2, 3, 4, 5, 14, 39}) {
    // The filter is made only to learn its stageLen and is released at the end of this statement.
    // The calls then end at that length and one past it.
    const int32_t stageLen = NewSingleRate(RoutinesOf<TypeParam>, Samples(tapsLen), NoFft)->stageLen;
    ExpectConvolution(RoutinesOf<TypeParam>, tapsLen, NoFft, {1, stageLen + 1, stageLen, 2, 4500, 3});
  }
}

// The calls alternate between the paths, and end on both sides of every choice about a block.
TYPED_TEST(SingleRateFilter, ConvolvesByBothPathsInTurn) {
  for (const auto& [tapsLen, order] : {std::pair{1, 0}, {1, 8}, {2, 2}, {16, 5}, {33, 9}, {128, 8}}) {
    const int32_t fftLen = 1 << order;
    // A transform of fftLen samples yields this many valid outputs, as the first tapsLen - 1 wrap
    // round. With 16 taps and order 5 that is 32 - 15 = 17, and wholeBlocks is (15 + 2) * 17 =
    // 289.
    const int32_t block = fftLen - tapsLen + 1;
    const int32_t wholeBlocks = (256 / block + 2) * block;  // too many samples for the direct path
    ExpectConvolution(RoutinesOf<TypeParam>, tapsLen, order,
                      {256, 255, block, 7, block + 1, block + fftLen - 1, block + fftLen, 1, 4500, 300, wholeBlocks - 1,
                       wholeBlocks});
  }
}

TYPED_TEST(SingleRateFilter, HeavyConvolvesWithLongTransforms) {
  // Here a block is 8192 - 4094 = 4098 samples, so the call of 13000 spans three blocks and 706
  // samples more. In the next line a block is 262144 - 600 = 261544, longer than any of the calls.
  ExpectConvolution(RoutinesOf<TypeParam>, 4095, 13, {300, 20, 13000, 5});
  ExpectConvolution(RoutinesOf<TypeParam>, 601, 18, {5000, 100, 300});
}

TYPED_TEST(SingleRateFilter, FindsItsHistoryAtLinePosOnBothPaths) {
  const Shape shape = {5};
  const Samples taps = RandomSamples(5, 1);
  const Samples history = RandomSamples(5, 2);
  for (int32_t count : {2, 20, 300}) {
    const Filter filter = NewSingleRate(RoutinesOf<TypeParam>, taps, 4);
    Samples line(3 + 5 + filter->stageLen);
    // Histories are given newest first, but the delay line holds them oldest first, beginning at
    // linePos. The second call, of 9 samples, then depends on the history that the first one left.
    std::reverse_copy(history.begin(), history.end(), line.begin() + 3);
    filter->delayLine = line.data();
    filter->linePos = 3;
    const Samples input = InputFor(shape, {count, 9});
    const Samples output = FilterInCalls(FirFilter<TypeParam>, filter.get(), shape, input, {count, 9}, AllArrays[0]);
    EXPECT_LT(RelativeError(output, Resampled(shape, taps, history, input)), Tolerance) << count;
  }
}

// A specification that is not live fails every transform, and so shows which path a call takes.
TYPED_TEST(SingleRateFilter, ChoosesItsPathByLengthAndPassesOnAFailure) {
  const int32_t chunk = AvxFamily<TypeParam> ? 4224 : 4096;
  const Filter filter = NewSingleRate(RoutinesOf<TypeParam>, RandomSamples(9, 1), 6);
  const Samples input = RandomSamples(chunk + 256, 2);
  Samples data = input;
  filter->fftSpec->id = 0;
  // In place, the transforms start at chunk + 256 samples, and with separate arrays at 256. One
  // sample fewer succeeds in both cases, despite the dead specification.
  EXPECT_EQ(FirFilter<TypeParam>(data.data(), data.data(), chunk + 256, filter.get()), StatusWrongObject);
  EXPECT_EQ(FirFilter<TypeParam>(input.data(), data.data(), 256, filter.get()), StatusWrongObject);
  EXPECT_TRUE(SameBits(data, input));
  EXPECT_EQ(FirFilter<TypeParam>(input.data(), data.data(), 255, filter.get()), StatusOk);
  EXPECT_EQ(FirFilter<TypeParam>(data.data(), data.data(), chunk + 255, filter.get()), StatusOk);
  // The filter's deleter expects FirFree to succeed, so the specification is made live again
  // first.
  filter->fftSpec->id = FftSpecTag;
}

// Without a work area each transform allocates one, so any transform of a call can be made to fail.
TYPED_TEST(SingleRateFilter, StopsAtTheTransformThatFails) {
  constexpr int32_t TapsLen = 25;
  constexpr int32_t Block = 1024 - TapsLen + 1;
  const Samples taps = RandomSamples(TapsLen, 1);
  const Samples input = RandomSamples(3 * Block, 2);
  const ExactSamples convolution = Resampled({TapsLen}, taps, {}, input);
  for (int32_t count : {Block, 3 * Block}) {
    // Each block takes a forward and an inverse transform, so three blocks can fail at six places.
    // If transform 3 fails, 3 / 2 * 1000 = 1000 outputs are already written and the rest must
    // still be zero.
    for (int failing = 0; failing < 2 * count / Block; ++failing) {
      const Filter filter = NewSingleRate(RoutinesOf<TypeParam>, taps, 10);
      filter->fftWork = nullptr;
      Samples output(input.size());
      // The watch starts after the filter and the output exist, so that their allocations do not
      // shift the number of the one to refuse.
      const AllocationWatch watch(failing);
      EXPECT_EQ(FirFilterFft<TypeParam>(filter.get(), input.data(), output.data(), count), StatusNoMemory);

      const int32_t written = failing / 2 * Block;
      const Samples untouched(output.begin() + written, output.end());
      EXPECT_TRUE(SameBits(untouched, Samples(untouched.size())));
      if (written > 0) {
        output.resize(written);
        EXPECT_LT(RelativeError(output, {convolution.begin(), convolution.begin() + written}), Tolerance);
      }
      // A call of one block leaves its newest samples as history even when it fails. A longer call
      // does so only once a block has been written, and otherwise keeps the zeros.
      const bool advanced = count == Block || written > 0;
      const Samples history = advanced ? Samples(&input[count - TapsLen], input.data() + count) : Samples(TapsLen);
      EXPECT_TRUE(SameBits(Samples(filter->delayLine, filter->delayLine + TapsLen), history));
    }
  }
}

FAMILY_SUITE(SingleRateInit, AllFamilies);

TYPED_TEST(SingleRateInit, TestsItsArgumentsInOrderAndRefusesWhatDoesNotFit) {
  // The first case breaks two rules, which fixes their order: the tap count is tested before the
  // transform length. The oversized requests must be refused by arithmetic alone, since the watch
  // expects no allocation, and `state` must keep its old value.
  const std::tuple<int32_t, int32_t, DspStatus> cases[] = {
      {0, 31, StatusBadTapCount},        {1, 31, StatusBadLength}, {9, 4, StatusBadLength},
      {INT32_MAX, 30, StatusBadLength},  {1, 30, StatusNoMemory},  {1, 27, StatusNoMemory},
      {INT32_MAX, NoFft, StatusNoMemory}};
  const AllocationWatch watch;
  const ComplexF32 tap = {};
  FirState before = {};
  FirState* state = &before;
  EXPECT_EQ(FirSrInit<TypeParam>(nullptr, &tap, 0, nullptr, 31), StatusNullPointer);
  EXPECT_EQ(FirSrInit<TypeParam>(&state, nullptr, 0, nullptr, 31), StatusNullPointer);
  for (const auto& [tapsLen, order, status] : cases) {
    EXPECT_EQ(FirSrInit<TypeParam>(&state, &tap, tapsLen, nullptr, order), status) << tapsLen << ", order " << order;
  }
  EXPECT_EQ(state, &before);
  EXPECT_EQ(watch.Requests(), 0);
}

TYPED_TEST(SingleRateInit, LeaksNothingWhenAnAllocationFails) {
  const ComplexF32 tap = {};
  // The second number picks the request to refuse. With order 8 the second request fails when the
  // first has already been granted.
  for (const auto& [order, refused] : {std::pair{NoFft, 0}, {8, 0}, {8, 1}}) {
    const AllocationWatch watch(refused);
    FirState* state = nullptr;
    EXPECT_EQ(FirSrInit<TypeParam>(&state, &tap, 1, nullptr, order), StatusNoMemory);
    EXPECT_EQ(state, nullptr);
  }
}

}  // namespace
}  // namespace dsp::test
