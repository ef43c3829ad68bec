#include "dsp/fft/common/merge.h"

#include <cmath>

#include "tests/fft/reference.h"
#include "tests/support/families.h"
#include "tests/support/guarded_array.h"

namespace dsp::test {
namespace {

using Merge = decltype(FftFwdMergeC32Sse2);

struct Shape {
  int32_t count;
  int32_t blockLength;
  int32_t stripLength;
};

Samples TableOf(int32_t count) {
  const GuardedArray<ComplexF32> table(MergeTwiddleTable::Entries(count));
  MergeTwiddleTable::Build(count, table.data());
  return table.Values();
}

Samples Merged(Merge merge, const Samples& blocks, Shape shape, int placement = EndsAtGuardPage) {
  const GuardedArray data(blocks, placement);
  const GuardedArray table(TableOf(shape.count), placement);
  merge(data.data(), shape.count, shape.blockLength, table.data(), shape.stripLength);
  return data.Values();
}

// Block b is the transform of every (count / blockLength)-th point of the signal, from point rev(b) on.
Samples TransformedBlocks(const Samples& signal, int32_t blockLength, Direction direction) {
  const Samples reversed = BitReversed(signal);
  Samples blocks;
  for (auto block = reversed.begin(); block != reversed.end(); block += blockLength) {
    for (Exact point : ReferenceTransform(BitReversed({block, block + blockLength}), direction)) {
      blocks.push_back({static_cast<float>(point.real()), static_cast<float>(point.imag())});
    }
  }
  return blocks;
}

void ExpectWholeTransforms(Merge merge, Direction direction) {
  for (const Shape shape : {Shape{8, 4, 4}, {64, 8, 4}, {64, 8, 8}, {512, 256, 16}, {2048, 4, 4}, {4096, 1024, 256}}) {
    const Samples signal = RandomSamples(shape.count, 1);
    const Samples blocks = TransformedBlocks(signal, shape.blockLength, direction);
    const ExactSamples expected = ReferenceTransform(signal, direction);
    for (int placement : {EndsAtGuardPage, StartsAtGuardPage, 1}) {
      EXPECT_LE(RelativeError(Merged(merge, blocks, shape, placement), expected), TransformTolerance)
          << shape.count << " points in blocks of " << shape.blockLength << ", strips of " << shape.stripLength;
    }
  }
}

// One forward stage over two blocks, with every rounding spelt out.
Samples LastStage(Samples x, bool fused) {
  const Samples table = TableOf(x.size());
  const size_t half = x.size() / 2;
  for (size_t k = 0; k < half; ++k) {
    const ComplexF32 entry = table[k % table.size()];
    const ComplexF32 w = k < table.size() ? entry : ComplexF32{entry.im, -entry.re};
    const auto [re, im] = x[half + k];
    const ComplexF32 product = fused ? ComplexF32{Fused(re, w.re, -(im * w.im)), Fused(im, w.re, re * w.im)}
                                     : ComplexF32{re * w.re - im * w.im, im * w.re + re * w.im};
    x[half + k] = {x[k].re - product.re, x[k].im - product.im};
    x[k] = {x[k].re + product.re, x[k].im + product.im};
  }
  return x;
}

FAMILY_SUITE(MergePasses, AllFamilies);

TYPED_TEST(MergePasses, FinishTheTransformOfTheirDirection) {
  ExpectWholeTransforms(FftMergeC32<TypeParam, Direction::Forward>, Direction::Forward);
  ExpectWholeTransforms(FftMergeC32<TypeParam, Direction::Inverse>, Direction::Inverse);
}

TYPED_TEST(MergePasses, FuseTheirProductsInAvx2Alone) {
  constexpr Shape TwoBlocks = {128, 64, 16};
  const Samples blocks = RandomSamples(TwoBlocks.count, 2);
  const Samples expected = LastStage(blocks, Is<TypeParam, Avx2>);
  EXPECT_TRUE(SameBits(Merged(FftMergeC32<TypeParam, Direction::Forward>, blocks, TwoBlocks), expected));
  EXPECT_TRUE(SameBits(Merged(FftMergeC32<TypeParam, Direction::Inverse>, Conjugated(blocks), TwoBlocks),
                       Conjugated(expected)));
}

TYPED_TEST(MergePasses, ChangeNothingWithoutTwoBlocksOrAWholeStrip) {
  const Samples blocks = RandomSamples(64, 3);
  for (const Shape shape : {Shape{64, 64, 4}, {64, 1 << 30, 1024}, {64, 4, 8}}) {
    EXPECT_TRUE(SameBits(Merged(FftMergeC32<TypeParam, Direction::Forward>, blocks, shape), blocks));
  }
}

}  // namespace
}  // namespace dsp::test
