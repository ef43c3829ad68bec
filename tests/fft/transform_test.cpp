// Whole transforms through the entry points, on every road.
#include "dsp/fft/transform.h"

#include <algorithm>

#include "tests/fft/fft_family.h"
#include "tests/fft/reference.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/families.h"
#include "tests/support/guarded_array.h"

namespace dsp::test {
namespace {

using enum Direction;

constexpr float Factor = 0.375f;

struct Placement {
  // When set, src is ignored and dst holds both the input and the result.
  bool inPlace;
  int src;
  int dst;
};

constexpr Placement Aligned = {false, 0, 0};
constexpr Placement AlignedInPlace = {true, 0, 0};
// The offsets are no multiples of 16 bytes, so neither array has the alignment of an SSE register.
constexpr Placement Misaligned = {false, 4, 8};
constexpr Placement MisalignedInPlace = {true, 0, 20};

// The work area is the least that is allowed, so that it ends at a guard page once it is aligned.
Samples Transformed(const FftFamily& fft, Direction direction, const FftSpecC32* spec, const Samples& input,
                    Placement placement) {
  const GuardedArray src(placement.inPlace ? Samples{} : input, placement.src);
  const GuardedArray dst(placement.inPlace ? input : Samples(input.size()), placement.dst);
  // Rounding the start up to 64 bytes skips at most 63, which leaves at least workBytes.
  const GuardedArray<std::byte> work(spec->workBytes + 63);
  EXPECT_EQ(fft.Transform(direction, placement.inPlace ? dst.data() : src.data(), dst.data(), spec, work.data()),
            StatusOk);
  EXPECT_TRUE(placement.inPlace || SameBits(src.Values(), input));
  return dst.Values();
}

// The inverse transform is the forward one read backwards.
ExactSamples Expected(ExactSamples forward, Direction direction, bool scaled) {
  // Output 0 stays put and output k trades places with output length − k: of 8 outputs, 1 and 7, 2
  // and 6, 3 and 5. A single point leaves an empty range.
  if (direction == Inverse) std::reverse(forward.begin() + 1, forward.end());
  for (Exact& value : forward) value *= scaled ? Factor : 1;
  return forward;
}

// Only one direction's flag is ever set, so that reading the other one shows. Any value but 0 sets it.
void SetScaling(FftSpecC32* spec, Direction direction, bool scaled) {
  const int32_t set = spec->order % 2 == 0 ? 1 : -2;
  // For an unscaled inverse transform both comparands are false, so the forward flag is set: code
  // that reads the wrong flag would scale by 0.375 and miss the reference.
  const bool forwardScales = (direction == Forward) == scaled;
  spec->fwdScaleFlag = forwardScales ? set : 0;
  spec->invScaleFlag = forwardScales ? 0 : set;
}

void ExpectEveryVariantRight(const FftFamily& fft, int32_t order) {
  const Samples input = RandomSamples(size_t{1} << order, order);
  // One forward reference serves all sixteen runs of an order, since Expected derives the inverse
  // and the scaled results from it.
  const ExactSamples reference = ReferenceTransform(input, Forward);
  const SpecHandle spec = fft.MakeSpec(order, Factor);
  for (Direction direction : {Forward, Inverse}) {
    for (bool scaled : {false, true}) {
      SCOPED_TRACE(testing::Message() << "order " << order << " inverse " << (direction == Inverse) << " scaled "
                                      << scaled);
      SetScaling(spec.get(), direction, scaled);
      const Samples result = Transformed(fft, direction, spec.get(), input, Aligned);
      EXPECT_LE(RelativeError(result, Expected(reference, direction, scaled)), TransformTolerance);
      for (Placement placement : {AlignedInPlace, Misaligned, MisalignedInPlace}) {
        // Only the aligned run is measured against the reference. The others must match its bits,
        // and so share its error.
        EXPECT_TRUE(SameBits(Transformed(fft, direction, spec.get(), input, placement), result));
      }
    }
  }
}

// Four variants in which every two choices meet in every way.
void ExpectVariantsInPairsRight(const FftFamily& fft, int32_t order) {
  const Samples input = RandomSamples(size_t{1} << order, order);
  const ExactSamples reference = ReferenceTransform(input, Forward);
  const SpecHandle spec = fft.MakeSpec(order, Factor);
  const std::tuple<Direction, bool, Placement> variants[] = {{Forward, false, Aligned},
                                                             {Inverse, true, AlignedInPlace},
                                                             {Forward, true, Misaligned},
                                                             {Inverse, false, MisalignedInPlace}};
  for (const auto& [direction, scaled, placement] : variants) {
    SetScaling(spec.get(), direction, scaled);
    // No second run of the same variant exists to compare bits with, so each result is measured
    // against the reference.
    const Samples result = Transformed(fft, direction, spec.get(), input, placement);
    EXPECT_LE(RelativeError(result, Expected(reference, direction, scaled)), TransformTolerance) << "order " << order;
  }
}

FAMILY_SUITE(Transform, AllFamilies);

TYPED_TEST(Transform, EqualsTheDefinitionOnEveryRoad) {
  for (int32_t order = 0; order <= 19; ++order) ExpectEveryVariantRight(FftOf<TypeParam>, order);
}

TYPED_TEST(Transform, HeavyOrders20And21) {
  for (int32_t order : {20, 21}) ExpectVariantsInPairsRight(FftOf<TypeParam>, order);
}

TYPED_TEST(Transform, HeavyOrder22) { ExpectVariantsInPairsRight(FftOf<TypeParam>, 22); }

TYPED_TEST(Transform, TestsItsArgumentsInOrder) {
  const GuardedArray<ComplexF32> empty(0);  // faults if it is touched
  const SpecHandle spec = FftOf<TypeParam>.MakeSpec(8, 1);
  FftSpecC32 released = *spec;
  // Spoils a copy, so that the handle still holds the intact specification.
  released.id = 0;
  for (auto* transform : {FftC32<TypeParam, Forward>, FftC32<TypeParam, Inverse>}) {
    EXPECT_EQ(transform(nullptr, nullptr, nullptr, nullptr), StatusNullPointer);
    // The arrays are null too, so the id of the specification has to be tested before them.
    EXPECT_EQ(transform(nullptr, nullptr, &released, nullptr), StatusWrongObject);
    EXPECT_EQ(transform(nullptr, empty.data(), spec.get(), nullptr), StatusNullPointer);
    EXPECT_EQ(transform(empty.data(), nullptr, spec.get(), nullptr), StatusNullPointer);
    // With no allocation granted, the missing work area leads to StatusNoMemory, and this has to
    // happen before the arrays are touched.
    const AllocationWatch watch(0);
    EXPECT_EQ(transform(empty.data(), empty.data(), spec.get(), nullptr), StatusNoMemory);
  }
}

TYPED_TEST(Transform, AllocatesOnlyAWorkAreaThatItNeedsAndLacks) {
  const FftFamily& fft = FftOf<TypeParam>;
  const Samples input = RandomSamples(256, 1);
  const SpecHandle small = fft.MakeSpec(AvxFamily<TypeParam> ? 6 : 5, 1);
  const SpecHandle spec = fft.MakeSpec(8, 1);
  const AllocationWatch watch;

  const Samples expected = Transformed(fft, Forward, spec.get(), input, AlignedInPlace);
  const GuardedArray<ComplexF32> dst(256, 0);
  // A nonzero size must not cause a request by itself, as this order runs without a work area.
  small->workBytes = 1024;
  EXPECT_EQ(fft.forward(input.data(), dst.data(), small.get(), nullptr), StatusOk);
  EXPECT_EQ(watch.Requests(), 0);

  Samples data = input;
  // This is the one request that the final count expects: in place and without a work area from
  // the caller, order 8 has to allocate its own.
  EXPECT_EQ(fft.forward(data.data(), data.data(), spec.get(), nullptr), StatusOk);
  EXPECT_TRUE(SameBits(data, expected));

  spec->workBytes = 0;  // an aligned destination of its own is all the room that this order needs
  EXPECT_EQ(fft.forward(input.data(), dst.data(), spec.get(), nullptr), StatusOk);
  EXPECT_TRUE(SameBits(dst.Values(), expected));
  EXPECT_EQ(watch.Requests(), 1);
}

TYPED_TEST(Transform, BuildsAndReleasesASpecificationInOneBlock) {
  // Grants a single allocation, which the first FftSpecInit uses up, so the next valid call fails.
  const AllocationWatch watch(1);
  FftSpecC32* spec = nullptr;
  ASSERT_EQ(FftSpecInit<TypeParam>(&spec, 10, 0, 7, Factor), StatusOk);
  EXPECT_EQ(std::tuple(spec->order, spec->fwdScaleFlag, spec->invScaleFlag, spec->scaleFactor),
            std::tuple(10, 0, 7, Factor));
  // The Sse2 routine releases the specifications of every family in the suite.
  EXPECT_EQ(FftSpecFreeSse2(spec), StatusOk);

  spec = nullptr;
  EXPECT_EQ(FftSpecInit<TypeParam>(&spec, 10, 0, 0, 1), StatusNoMemory);
  // The order is bad as well, so the null pointer has to be tested first.
  EXPECT_EQ(FftSpecInit<TypeParam>(nullptr, -1, 0, 0, 1), StatusNullPointer);
  EXPECT_EQ(FftSpecInit<TypeParam>(&spec, -1, 0, 0, 1), StatusBadLength);
  EXPECT_EQ(FftSpecInit<TypeParam>(&spec, 31, 0, 0, 1), StatusBadLength);
  // Order 30 is within the range but fails without asking for memory: the count below stays at 2,
  // for one granted and one refused request.
  EXPECT_EQ(FftSpecInit<TypeParam>(&spec, 30, 0, 0, 1), StatusNoMemory);
  EXPECT_EQ(spec, nullptr);
  EXPECT_EQ(watch.Requests(), 2);
}

TYPED_TEST(Transform, BuildsASpecificationWithinTheCallersStorageAndLeavesItTheCallers) {
  for (int32_t order : {0, 7, 15, 16, 19}) {
    const GuardedArray<std::byte> storage(FftSpecBytes<TypeParam>(order), 0);
    FftSpecC32* spec = FftSpecBuild<TypeParam>(storage.data(), order, 0, 0, 1);
    EXPECT_EQ(FftSpecFreeSse3(spec), StatusOk);
    // The second call still reads the storage, so the first one must leave the memory in place and
    // mark the specification as released.
    EXPECT_EQ(FftSpecFreeSse3(spec), StatusWrongObject);
  }
  EXPECT_EQ(FftSpecFreeSse3(nullptr), StatusNullPointer);
}

}  // namespace
}  // namespace dsp::test
