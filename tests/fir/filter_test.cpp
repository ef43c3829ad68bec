// What the two kinds of filter share: the tests of the arguments, the release and the dispatch stubs.
#include "dsp/core/allocator.h"
#include "dsp/fft/common/spec.h"
#include "tests/fir/streams.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/families.h"
#include "tests/support/guarded_array.h"

namespace dsp::test {
namespace {

FAMILY_SUITE(FilterArguments, AllFamilies);

// A null filter is reported even with zero samples, and a bad length even with a filter whose tag
// is zero. So the pointers are tested first, then the length, then the tag. The last line covers
// equal and distinct source and target.
TYPED_TEST(FilterArguments, AreTestedInOrder) {
  const GuardedArray<ComplexF32> empty(0);  // faults if it is touched
  ComplexF32* none = empty.data();
  FirState stranger = {};
  EXPECT_EQ(FirFilter<TypeParam>(none, none, 0, nullptr), StatusNullPointer);
  EXPECT_EQ(FirFilter<TypeParam>(nullptr, none, 0, &stranger), StatusNullPointer);
  EXPECT_EQ(FirFilter<TypeParam>(none, nullptr, 0, &stranger), StatusNullPointer);
  for (int32_t count : {0, -1}) EXPECT_EQ(FirFilter<TypeParam>(none, none, count, &stranger), StatusBadLength);
  for (ComplexF32* dst : {none, none + 1}) EXPECT_EQ(FirFilter<TypeParam>(none, dst, 1, &stranger), StatusWrongObject);
}

TEST(FilterRelease, FreesOnlyFiltersAndOnlyWhatTheyOwn) {
  const AllocationWatch watch;
  FftSpecC32 spec = {};
  spec.id = FftSpecTag;
  auto* state = static_cast<FirState*>(MallocAligned(sizeof(FirState)));
  *state = {};
  state->fftSpec = &spec;
  state->ownsBlock = 1;
  EXPECT_EQ(FirFree(nullptr), StatusNullPointer);
  EXPECT_EQ(FirFree(state), StatusWrongObject);

  state->tag = FirTagSingleRate;
  // A filter that does not own its block is released with success, yet the block stays allocated
  // and the spec keeps its id.
  state->ownsBlock = 0;
  EXPECT_EQ(FirFree(state), StatusOk);
  EXPECT_EQ(spec.id, FftSpecTag);
  // Stops the test if the block is gone, since the next lines write to it again.
  ASSERT_EQ(watch.LiveBlocks(), 1);

  state->ownsBlock = 1;
  EXPECT_EQ(FirFree(state), StatusOk);
  // The spec is on the stack, so it can still be read after the state has been freed.
  EXPECT_EQ(spec.id, 0);
}

SLOT_SUITE(FilterStubs);

TEST_P(FilterStubs, ReachTheFamilyOfTheirSlot) {
  // Indexed by slot: 0 and 1 share the Sse2 routine, 2 and 3 the Sse3 one.
  const std::array inits = {&FirMrInitSse2,  &FirMrInitSse2, &FirMrInitSse3, &FirMrInitSse3,
                            &FirMrInitSse41, &FirMrInitAvx,  &FirMrInitAvx2};
  const std::array filters = {&FirFilterSse2,  &FirFilterSse2, &FirFilterSse3, &FirFilterSse3,
                              &FirFilterSse41, &FirFilterAvx,  &FirFilterAvx2};
  EXPECT_EQ(FirMrInitDispatch[GetParam()], inits[GetParam()]);
  EXPECT_EQ(FirFilterDispatch[GetParam()], filters[GetParam()]);

  const AllocationWatch watch;
  // Both phases are the largest that their factors allow, 2 for a factor of 3 and 4 for a factor
  // of 5.
  const Shape shape = {11, 3, 2, 5, 4};
  const Samples taps = RandomSamples(shape.tapsLen, 1);
  const Samples history = RandomSamples(shape.HistoryLen(), 2);
  const Samples input = InputFor(shape, {30});
  const Filter filter = NewMultirate(FirMrInit, shape, taps, history);
  const Samples output = FilterInCalls(FirFilter, filter.get(), shape, input, {30}, Arrays::EndAtGuardPage);
  EXPECT_LT(RelativeError(output, Resampled(shape, taps, history, input)), Tolerance);
}

}  // namespace
}  // namespace dsp::test
