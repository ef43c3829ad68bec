/*
 * Checks the passes that join finished block transforms into one transform of the whole length.
 * Accuracy is tested by merging real block transforms, at three placements in memory, and
 * measuring the result against a double-precision reference. Rounding is tested by running random
 * data through a scalar model of the stages and asking for identical bits, which also shows which
 * points the strips cover. The last test takes shapes that leave nothing to merge.
 */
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
    // A block of the reversed signal is itself in bit-reversed order, so a second reversal
    // restores the natural order that the reference takes. With 8 points in blocks of 4, the first
    // block holds points 0, 4, 2, 6 and becomes 0, 2, 4, 6.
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

// The forward stages, with every rounding spelt out. The strips cover the same share of a block at every stage.
Samples Stages(Samples x, Shape shape, bool fused) {
  const Samples table = TableOf(shape.count);
  // Rounds down to whole strips: a block of 16 with strips of 12 gives 12. Half of this limits k,
  // so points 6, 7, 14 and 15 of such a block stay as they are.
  int32_t covered = shape.blockLength - shape.blockLength % shape.stripLength;
  for (int32_t block = shape.blockLength; block < shape.count; block *= 2, covered *= 2) {
    for (int32_t n = 0; n < shape.count; ++n) {
      const int32_t k = n % (block / 2);
      if (n / block % 2 != 0 || k >= covered / 2) continue;
      // The table is spaced for the last stage, so earlier stages step through it: with 256 points
      // and blocks of 64, k = 3 reads entry 6.
      const ComplexF32 entry = table[k * shape.count / (2 * block)];
      // The second half of a block lies a quarter turn further on, so it uses the first half's
      // entry times −i.
      const ComplexF32 w = n % block == k ? entry : ComplexF32{entry.im, -entry.re};
      const auto [re, im] = x[n + block];
      const ComplexF32 product = fused ? ComplexF32{Fused(re, w.re, -(im * w.im)), Fused(im, w.re, re * w.im)}
                                       : ComplexF32{re * w.re - im * w.im, im * w.re + re * w.im};
      x[n + block] = {x[n].re - product.re, x[n].im - product.im};
      x[n] = {x[n].re + product.re, x[n].im + product.im};
    }
  }
  return x;
}

template <class Family>
void ExpectStages(Shape shape) {
  SCOPED_TRACE(testing::Message() << shape.count << " points, strips of " << shape.stripLength);
  const Samples blocks = RandomSamples(shape.count, 2);
  const Samples expected = Stages(blocks, shape, Is<Family, Avx2>);
  EXPECT_TRUE(SameBits(Merged(FftMergeC32<Family, Direction::Forward>, blocks, shape), expected));
  // Conjugating input and output turns the forward stages into the inverse ones, bit for bit,
  // because rounding to nearest treats both signs alike.
  EXPECT_TRUE(
      SameBits(Merged(FftMergeC32<Family, Direction::Inverse>, Conjugated(blocks), shape), Conjugated(expected)));
}

FAMILY_SUITE(MergePasses, AllFamilies);

TYPED_TEST(MergePasses, FinishTheTransformOfTheirDirection) {
  ExpectWholeTransforms(FftMergeC32<TypeParam, Direction::Forward>, Direction::Forward);
  ExpectWholeTransforms(FftMergeC32<TypeParam, Direction::Inverse>, Direction::Inverse);
}

TYPED_TEST(MergePasses, FuseTheirProductsInAvx2Alone) { ExpectStages<TypeParam>({128, 64, 16}); }

// In the second shape, the later stages have room for more strips than they take.
TYPED_TEST(MergePasses, RunWholeStripsOnlyAndStayWithinTheirData) {
  // For 256 points in blocks of 16, the stage with blocks of 64 takes 48 points of each half
  // block's range, 24 at a time, though five strips of 12 would fit into 64.
  for (const Shape shape : {Shape{32, 16, 12}, {256, 16, 12}, {256, 64, 20}}) ExpectStages<TypeParam>(shape);
}

TYPED_TEST(MergePasses, ChangeNothingWithoutTwoBlocksOrAWholeStrip) {
  const Samples blocks = RandomSamples(64, 3);
  // In turn: a single block, a block longer than the data, and a strip longer than a block. Twice
  // 1 << 30 no longer fits an int32_t.
  for (const Shape shape : {Shape{64, 64, 4}, {64, 1 << 30, 1024}, {64, 4, 8}}) {
    EXPECT_TRUE(SameBits(Merged(FftMergeC32<TypeParam, Direction::Forward>, blocks, shape), blocks));
  }
}

}  // namespace
}  // namespace dsp::test
