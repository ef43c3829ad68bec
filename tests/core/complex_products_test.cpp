#include <cmath>

#include "dsp/core/arithmetic.h"
#include "tests/support/families.h"
#include "tests/support/guarded_array.h"
#include "tests/support/signals.h"

namespace dsp::test {
namespace {

constexpr ComplexF32 Constant = {0.6f, -1.7f};
constexpr int Placements[] = {EndsAtGuardPage, 0, 1, 4, 8, 16, 24};

// The product rule, which fixes every rounding. Avx2 fuses the products with the real part of y.
template <class Family>
Samples Products(Samples x, const Samples& y) {
  for (size_t i = 0; i < x.size(); ++i) {
    const auto [re, im] = x[i];
    x[i] = Is<Family, Avx2> ? ComplexF32{Fused(re, y[i].re, -(im * y[i].im)), Fused(im, y[i].re, re * y[i].im)}
                            : ComplexF32{re * y[i].re - im * y[i].im, im * y[i].re + re * y[i].im};
  }
  return x;
}

template <class Family>
void ExpectProducts(int32_t count, int srcPlacement, int dstPlacement) {
  SCOPED_TRACE(testing::Message() << count << " samples from " << srcPlacement << " to " << dstPlacement);
  const Samples x = RandomSamples(count, 1);
  const Samples y = RandomSamples(count, 2);
  const GuardedArray src(x, srcPlacement);
  const GuardedArray dst(y, dstPlacement);

  EXPECT_EQ(MulC32InPlaceChecked<Family>(src.data(), dst.data(), count), StatusOk);
  EXPECT_TRUE(SameBits(dst.Values(), Products<Family>(y, x)));

  EXPECT_EQ(MulConstC32<Family>(src.data(), Constant, dst.data(), count), StatusOk);
  EXPECT_TRUE(SameBits(dst.Values(), Products<Family>(x, Samples(count, Constant))));

  if constexpr (Is<Family, Sse3, Sse41>) {
    MulC32<Family>(src.data(), GuardedArray(y, 8).data(), dst.data(), count);
    EXPECT_TRUE(SameBits(dst.Values(), Products<Family>(y, x)));
  }
}

FAMILY_SUITE(ComplexProducts, AllFamilies);

TYPED_TEST(ComplexProducts, FollowTheProductRuleAtEveryLengthAndAlignment) {
  for (int32_t count = 1; count <= 40; ++count) {
    for (int srcPlacement : {EndsAtGuardPage, 0, 4, 8}) {
      for (int dstPlacement : Placements) ExpectProducts<TypeParam>(count, srcPlacement, dstPlacement);
    }
  }
}

TYPED_TEST(ComplexProducts, FollowItWhenLongEnoughToStream) {
  for (int placement : {0, 8}) ExpectProducts<TypeParam>(65536 + 7, placement, placement);
}

TYPED_TEST(ComplexProducts, WorkInPlace) {
  const Samples x = RandomSamples(37, 3);
  Samples data = x;
  MulConstC32<TypeParam>(data.data(), Constant, data.data(), 37);
  EXPECT_TRUE(SameBits(data, Products<TypeParam>(Samples(37, Constant), x)));
  data = x;
  MulC32InPlaceChecked<TypeParam>(data.data(), data.data(), 37);
  EXPECT_TRUE(SameBits(data, Products<TypeParam>(x, x)));
}

TYPED_TEST(ComplexProducts, TestPointersBeforeTheCount) {
  const GuardedArray<ComplexF32> empty(0);  // faults if it is touched
  ComplexF32* none = empty.data();
  EXPECT_EQ(MulConstC32<TypeParam>(nullptr, Constant, none, 0), StatusNullPointer);
  EXPECT_EQ(MulConstC32<TypeParam>(none, Constant, nullptr, 0), StatusNullPointer);
  EXPECT_EQ(MulC32InPlaceChecked<TypeParam>(nullptr, none, 0), StatusNullPointer);
  EXPECT_EQ(MulC32InPlaceChecked<TypeParam>(none, nullptr, 0), StatusNullPointer);
  for (int32_t count : {0, -1}) {
    EXPECT_EQ(MulConstC32<TypeParam>(none, Constant, none, count), StatusBadLength);
    EXPECT_EQ(MulC32InPlaceChecked<TypeParam>(none, none, count), StatusBadLength);
  }
}

FAMILY_SUITE(OverlappingProducts, AvxFamilies);

TYPED_TEST(OverlappingProducts, ReadEachSampleAfterThePreviousResult) {
  Samples powers(20, {1, 0});
  MulConstC32<TypeParam>(powers.data(), {2, 0}, powers.data() + 1, 19);
  EXPECT_EQ(powers[19].re, 1 << 19);
  powers.assign(20, {2, 0});
  MulC32InPlaceChecked<TypeParam>(powers.data(), powers.data() + 1, 19);
  EXPECT_EQ(powers[19].re, 1 << 20);
}

SLOT_SUITE(MulConstStub);

TEST_P(MulConstStub, ReachesTheFamilyOfItsSlot) {
  const std::array members = {&MulConstC32Sse2,  &MulConstC32Sse2, &MulConstC32Sse3, &MulConstC32Sse3Slot3,
                              &MulConstC32Sse41, &MulConstC32Avx,  &MulConstC32Avx2};
  EXPECT_EQ(MulConstC32Dispatch[GetParam()], members[GetParam()]);

  const Samples x = RandomSamples(50, 4);
  const Samples constants(50, Constant);
  Samples result(50);
  EXPECT_EQ(MulConstC32(x.data(), Constant, result.data(), 50), StatusOk);
  EXPECT_TRUE(SameBits(result, GetParam() == 6 ? Products<Avx2>(x, constants) : Products<Sse2>(x, constants)));
}

}  // namespace
}  // namespace dsp::test
