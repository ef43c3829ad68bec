/*
 * Compares the 4- to 32-point kernels of three SSE families bit for bit with a scalar model, with
 * and without scaling. The model takes a radix-4 step over the columns, multiplies by the roots
 * and transforms each of the four rows, so its order of additions and products has to follow that
 * of the kernels. Two further tests feed in an impulse and an infinity, which expose the signs of
 * zeros and the values that go through a product.
 */
#include "dsp/fft/sse/kernels.h"

#include <cmath>
#include <limits>

#include "tests/fft/model.h"
#include "tests/fft/pass_tables.h"

namespace dsp::test::model {
namespace {

constexpr float Factor = 0.3f;
constexpr float RootHalf = 0.707106769f;

// The last stage of each length: the transform of one of the four rows, whose factors have been applied.
Samples TransformRow(const Samples& z, Direction direction, float termFactor) {
  if (z.size() == 1) return z;
  if (z.size() == 2) return {z[0] + z[1], z[0] - z[1]};
  // Only rows of four points, which belong to the 16-point kernel, use termFactor.
  if (z.size() == 4) {
    const auto y = Butterfly({z[0], z[1], z[2], z[3]}, direction, termFactor);
    return {y.begin(), y.end()};
  }
  // The even outputs come from the sums of opposite points, the odd ones from their differences.
  // Float addition is not associative, so the grouping of the terms can decide the last bit.
  const auto even = Butterfly({z[0] + z[4], z[1] + z[5], z[2] + z[6], z[3] + z[7]}, direction);
  const ComplexF32 u = (z[1] - z[5]) * RootHalf;
  const ComplexF32 v = (z[7] - z[3]) * RootHalf;
  const ComplexF32 plus = (z[0] - z[4]) + (v + u);
  const ComplexF32 minus = (z[0] - z[4]) - (v + u);
  const ComplexF32 g = Turned((v - u) + (z[6] - z[2]), direction);
  const ComplexF32 h = Turned((v - u) - (z[6] - z[2]), direction);
  return {even[0], plus - g, even[1], minus - h, even[2], minus + h, even[3], plus + g};
}

// The 8-point kernel adds the parts before it multiplies by √½.
ComplexF32 ByEighths(ComplexF32 z, int eighths, Direction direction) {
  const ComplexF32 turned = Turned(z, direction);
  // The index p · m is at most 3, since 8 points have only two columns.
  return std::array{z, (z + turned) * RootHalf, turned, (turned - z) * RootHalf}[eighths];
}

Samples Kernel(const Samples& x, Direction direction, float termFactor, float resultFactor) {
  const int length = x.size();
  const int columns = length / 4;
  Samples result(length);
  for (int p = 0; p < 4; ++p) {
    Samples row(columns);
    for (int m = 0; m < columns; ++m) {
      const ComplexF32 y = Butterfly({x[m], x[m + columns], x[m + 2 * columns], x[m + 3 * columns]}, direction)[p];
      row[m] = length == 8 ? ByEighths(y, p * m, direction) : Times(y, RootOfUnity(p * m, length), direction);
    }
    row = TransformRow(row, direction, termFactor);
    // Row p holds outputs p, p + 4, p + 8 and so on: for 16 points, p = 1 and j = 2 give output 9.
    for (int j = 0; j < columns; ++j) result[p + 4 * j] = row[j] * resultFactor;
  }
  return result;
}

TEST(SseKernels, RoundLikeTheModelAndScaleWhereTheirFamilyDoes) {
  for (const auto* tables : {&FftKernelTablesC32Sse2, &FftKernelTablesC32Sse3, &FftKernelTablesC32Sse41}) {
    for (int order = 2; order <= 5; ++order) {
      for (Direction direction : Directions) {
        SCOPED_TRACE(testing::Message() << "order " << order << ", " << NameOf(direction));
        const bool forward = direction == Direction::Forward;
        const Samples x = RandomSamples(1 << order, order);
        Samples y(x.size());
        (forward ? tables->forward : tables->inverse)[order](x.data(), y.data());
        EXPECT_TRUE(SameBits(y, Kernel(x, direction, 1, 1)));

        // The 16-point kernels of Sse3 and Sse41 scale inside the last butterfly, before its final
        // additions, while the others scale the finished results. The two ways can round
        // differently.
        const bool scalesTerms = order == 4 && tables != &FftKernelTablesC32Sse2;
        (forward ? tables->forwardScaled : tables->inverseScaled)[order](x.data(), y.data(), Factor);
        EXPECT_TRUE(SameBits(y, scalesTerms ? Kernel(x, direction, Factor, 1) : Kernel(x, direction, 1, Factor)));
      }
    }
  }
}

TEST(SseKernels, TurnAnImpulseIntoOnesAndPositiveZeros) {
  for (int order = 0; order <= 5; ++order) {
    for (PlainKernel* kernel : {FftKernelTablesC32Sse2.forward[order], FftKernelTablesC32Sse2.inverse[order]}) {
      Samples data(1 << order);
      data[0].re = 1;
      kernel(data.data(), data.data());
      EXPECT_TRUE(SameBits(data, Samples(1 << order, {1, 0}))) << "order " << order;
    }
  }
}

// Infinity times the zero of the factor 1 + 0i shows which values go through a product.
TEST(SseKernels, MultiplyOnlyColumnOneOfTheFirstRow) {
  for (int column = 0; column < 4; ++column) {
    Samples data(16);
    data[column].re = std::numeric_limits<float>::infinity();
    DftFwd16C32Sse3(data.data(), data.data());
    // Output 0 sums the first row alone, so NaNs from the products of the other rows do not reach
    // it.
    EXPECT_EQ(std::isnan(data[0].im), column == 1) << "column " << column;
  }
}

}  // namespace
}  // namespace dsp::test::model
