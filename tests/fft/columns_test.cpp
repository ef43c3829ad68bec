// The pieces of the column stage on their own: the block copies and the column passes.
#include <algorithm>
#include <numbers>

#include "dsp/fft/common/block_copy.h"
#include "dsp/fft/common/column_pass.h"
#include "tests/fft/reference.h"
#include "tests/support/families.h"
#include "tests/support/guarded_array.h"

namespace dsp::test {
namespace {

constexpr int32_t Stride = 40;
constexpr int32_t Rows = 3;
constexpr int32_t Columns = 32;
// The last row has no gap after it, so the array ends with the rectangle: 2·40 + 32 = 112 points.
// An access past the last column therefore leaves the array.
constexpr int32_t ArrayPoints = (Rows - 1) * Stride + Columns;

// Copies the rectangle from one strided array to another.
Samples Copied(const Samples& from, int32_t fromStride, Samples to, int32_t toStride) {
  for (int32_t row = 0; row < Rows; ++row) std::copy_n(&from[row * fromStride], Columns, &to[row * toStride]);
  // `to` is taken by value, so the result keeps its points outside the rectangle. The tests rely
  // on this to see that the 8 points between rows stay untouched.
  return to;
}

std::vector<float> Parts(const Samples& samples, float ComplexF32::*part) {
  std::vector<float> parts;
  for (const ComplexF32& sample : samples) parts.push_back(sample.*part);
  return parts;
}

using Widths = testing::Types<Sse2, Avx>;
FAMILY_SUITE(BlockCopy, Widths);

TYPED_TEST(BlockCopy, MovesExactlyTheRectangleAndInterleavesOnRequest) {
  const Samples values = RandomSamples(ArrayPoints, 1);
  const Samples rectangle = Copied(values, Stride, Samples(Rows * Columns), Columns);
  const Samples background = RandomSamples(ArrayPoints, 2);
  for (int placement : {EndsAtGuardPage, 4, 8}) {
    const GuardedArray<ComplexF32> block(Rows * Columns);
    FftGatherBlockC32<TypeParam>(GuardedArray(values, placement).data(), block.data(), Stride, Rows, Columns);
    EXPECT_TRUE(SameBits(block.Values(), rectangle));

    for (int32_t mode : {0, 1, 2}) {
      const GuardedArray array(background, placement);
      FftScatterBlockC32<TypeParam>(array.data(), block.data(), Stride, Rows, Columns, mode);
      // Mode 0 copies the block as it is and mode 1 interleaves it, while mode 2 interleaves only
      // in the Avx family. The gather above does no conversion, so the same random block can be
      // read as split data here.
      const bool interleaves = mode == 1 || (mode == 2 && AvxFamily<TypeParam>);
      const Samples written = interleaves ? FromSplit(rectangle, FloatLanes<TypeParam>) : rectangle;
      EXPECT_TRUE(SameBits(array.Values(), Copied(written, Columns, background, Stride))) << mode;
    }
  }
}

TEST(BlockCopyReIm, ConvertsBetweenSeparateArraysAndSplitBlocks) {
  const Samples values = RandomSamples(ArrayPoints, 1);
  const Samples background = RandomSamples(ArrayPoints, 2);
  // Only the imaginary array changes its placement, so the routines cannot count on both arrays
  // being aligned alike.
  for (int imPlacement : {0, 4}) {
    const GuardedArray<ComplexF32> block(Rows * Columns);
    FftGatherBlockReImSse2(GuardedArray(Parts(values, &ComplexF32::re)).data(),
                           GuardedArray(Parts(values, &ComplexF32::im), imPlacement).data(), block.data(), Stride, Rows,
                           Columns);
    EXPECT_TRUE(SameBits(block.Values(), ToSplit(Copied(values, Stride, Samples(Rows * Columns), Columns), 4)));

    const GuardedArray re(Parts(background, &ComplexF32::re));
    const GuardedArray im(Parts(background, &ComplexF32::im), imPlacement);
    FftScatterBlockReImSse41(re.data(), im.data(), block.data(), Stride, Rows, Columns);
    // The block still holds what was gathered from `values`, so scattering it must bring back
    // those points inside the rectangle and leave the background between the rows.
    const Samples expected = Copied(values, Stride, background, Stride);
    EXPECT_TRUE(SameBits(re.Values(), Parts(expected, &ComplexF32::re)));
    EXPECT_TRUE(SameBits(im.Values(), Parts(expected, &ComplexF32::im)));
  }
}

// Blocks of W^k up to W^(powers·k) for the positions k below `count`.
Samples Segment(int lanes, int powers, int32_t count, int32_t length) {
  Samples factors;
  for (int32_t block = 0; block < count; block += lanes) {
    // All positions of one block come before the next power: with 4 lanes and 2 powers the order
    // is W^0 to W^3, then W^0, W^2, W^4, W^6, then the same for k = 4 to 7. `count` must be a
    // multiple of `lanes`, or the last block runs past it.
    for (int power = 1; power <= powers; ++power) {
      for (int32_t k = block; k < block + lanes; ++k) {
        const std::complex<float> w(std::polar(1.0, -2 * std::numbers::pi * power * k / length));
        factors.push_back({w.real(), w.imag()});
      }
    }
  }
  return ToSplit(factors, lanes);
}

template <class Family, Direction D>
void ExpectPassJoinsFourTransforms(int32_t groups) {
  constexpr int Lanes = FloatLanes<Family>;
  constexpr int32_t Quarter = 32;
  Samples quarters;
  ExactSamples expected;
  for (int32_t group = 0; group < groups; ++group) {
    const Samples x = RandomSamples(4 * Quarter, group);
    for (Exact value : ReferenceTransform(x, D)) expected.push_back(value);
    // The quarters lie in bit-reversed order of their residues, 00, 10, 01, 11, as they would
    // after the earlier passes over bit-reversed input. Each is the 32-point transform of every
    // fourth sample of x.
    for (int residue : {0, 2, 1, 3}) {
      Samples part;
      for (int32_t n = residue; n < 4 * Quarter; n += 4) part.push_back(x[n]);
      for (Exact y : ReferenceTransform(part, D)) {
        quarters.push_back({static_cast<float>(y.real()), static_cast<float>(y.imag())});
      }
    }
  }
  const GuardedArray block(ToSplit(quarters, Lanes));
  // A single group gets the reduced table: W^k and W^2k for k below 16, 32 factors instead of 96.
  // The rest follows from these, as W^(k+16) is W^k turned by an eighth of a circle, W^2(k+16) is
  // W^2k turned by a quarter, and W^3k is the product of the first two powers. The table is the
  // same for both directions.
  const GuardedArray segment(groups == 1 ? Segment(Lanes, 2, Quarter / 2, 4 * Quarter)
                                         : Segment(Lanes, 3, Quarter, 4 * Quarter));
  if constexpr (SseFamily<Family>) {
    SseColumnPass<Family, D>(block.data(), nullptr, Quarter, groups, &segment.data()->re);
  } else {
    FftColumnPassC32<Family, D>(block.data(), Quarter, groups, &segment.data()->re);
  }
  EXPECT_LE(RelativeError(FromSplit(block.Values(), Lanes), expected), TransformTolerance) << groups << " groups";
}

FAMILY_SUITE(ColumnPass, AllFamilies);

TYPED_TEST(ColumnPass, JoinsFourTransformsWithFullOrReducedTwiddles) {
  // No groups at all must be accepted, one group takes the reduced twiddles, and three take the
  // full ones.
  for (int32_t groups : {0, 1, 3}) {
    ExpectPassJoinsFourTransforms<TypeParam, Direction::Forward>(groups);
    ExpectPassJoinsFourTransforms<TypeParam, Direction::Inverse>(groups);
  }
}

}  // namespace
}  // namespace dsp::test
