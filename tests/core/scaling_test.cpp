/*
 * Checks the scaling of floats in place against a plain loop, bit by bit, in each family, over
 * short and long arrays at several placements. The remaining tests cover the factors 1, 0 and NaN,
 * and the order in which the pointer and the count are tested.
 */
#include <cmath>

#include "dsp/core/arithmetic.h"
#include "tests/support/families.h"
#include "tests/support/guarded_array.h"
#include "tests/support/signals.h"

namespace dsp::test {
namespace {

using Scale = DspStatus(float factor, float* data, int32_t count);

void ExpectScaled(Scale& scale, int32_t count, int placement) {
  constexpr float Factor = -1.7f;
  std::vector<float> values = RandomFloats(count, 1);
  const GuardedArray data(values, placement);
  // The guarded copy was taken before this loop, which turns the local values into the expected
  // result.
  for (float& value : values) value *= Factor;
  EXPECT_EQ(scale(Factor, data.data(), count), StatusOk);
  // A float scaled twice, as where a head and a vector overlap, would differ by a further factor
  // of -1.7.
  EXPECT_TRUE(SameBits(data.Values(), values)) << "at " << placement;
}

FAMILY_SUITE(Scaling, AllFamilies);

TYPED_TEST(Scaling, MultipliesEachFloatOnceAtEveryLengthAndAlignment) {
  for (int32_t count = 1; count <= 60; ++count) {
    // Placement 1 is no multiple of 4, so stepping float by float never reaches an aligned
    // address.
    for (int placement : {EndsAtGuardPage, 0, 1, 4, 12, 16, 28}) {
      ExpectScaled(ScaleF32InPlace<TypeParam>, count, placement);
    }
  }
}

TYPED_TEST(Scaling, DoesSoWhenLongEnoughToPrefetch) {
  // 262144 floats are 1 MiB, and the further 21 (16 + 4 + 1) leave a remainder behind the long
  // loop.
  for (int placement : {EndsAtGuardPage, 2}) ExpectScaled(ScaleF32InPlace<TypeParam>, 262144 + 21, placement);
}

TYPED_TEST(Scaling, ByOneTouchesNothingAndByZeroClearsEverything) {
  const GuardedArray<float> empty(0);  // faults if it is touched
  EXPECT_EQ(ScaleF32InPlace<TypeParam>(1.0f, empty.data(), 20), StatusOk);

  for (float zero : {0.0f, -0.0f}) {
    // Multiplying would give -0 or NaN for some of these, yet +0 is expected for both signs of the
    // zero factor.
    std::vector<float> values = {-2.0f, 3.0f, INFINITY, NAN};
    EXPECT_EQ(ScaleF32InPlace<TypeParam>(zero, values.data(), 4), StatusOk);
    EXPECT_TRUE(SameBits(values, std::vector<float>(4)));
  }
}

TYPED_TEST(Scaling, ByNanMultiplies) {
  // An x86 compare of NaN also sets the equal flag, so a careless test for 0 or 1 would take a
  // shortcut here.
  float value = 2;
  EXPECT_EQ(ScaleF32InPlace<TypeParam>(NAN, &value, 1), StatusOk);
  EXPECT_TRUE(std::isnan(value));
}

TYPED_TEST(Scaling, TestsThePointerThenTheCountWhateverTheFactor) {
  const GuardedArray<float> empty(0);
  for (float factor : {0.0f, 1.0f, 2.0f}) {
    EXPECT_EQ(ScaleF32InPlace<TypeParam>(factor, nullptr, 0), StatusNullPointer);
    for (int32_t count : {0, -1}) EXPECT_EQ(ScaleF32InPlace<TypeParam>(factor, empty.data(), count), StatusBadLength);
  }
  // 2^29 floats are 2^31 bytes, one more than an int32_t holds.
  EXPECT_EQ(ScaleF32InPlace<TypeParam>(0.0f, empty.data(), 1 << 29), StatusBadLength);  // the zero fill's answer
}

}  // namespace
}  // namespace dsp::test
