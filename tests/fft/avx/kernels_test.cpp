/*
 * Holds the AVX kernels for 1 to 64 points to exact bits. From 16 points on, they are compared
 * with a scalar model that transforms columns, applies factors and transforms rows; up to 8
 * points, they must match the SSE2 kernels. Both directions are covered, scaled and unscaled, and
 * the tables of kernels are checked entry by entry for two of their lists.
 */
#include "dsp/fft/avx/kernels.h"

#include "tests/fft/avx/arithmetic.h"
#include "tests/support/families.h"

namespace dsp::test::model {
namespace {

constexpr float Factor = 0.37f;

// Columns, factors, rows. Row 0 takes no factor, except in three columns of the longest kernel, which in turn has none
// in column 0. Those factors are 1, and show only in the signs of zeros.
Samples WideKernel(const AvxArithmetic& arithmetic, const Samples& x, float factor) {
  const int length = x.size();
  // 16 points form a 4 × 4 matrix, 32 points 4 rows of 8, and 64 points 8 × 8.
  const int rows = length == 64 ? 8 : 4;
  const int columns = length / rows;
  std::vector<Samples> matrix(rows, Samples(columns));
  for (int column = 0; column < columns; ++column) {
    Samples values(rows);
    for (int row = 0; row < rows; ++row) values[row] = x[row * columns + column];
    // The 16-point kernel scales its results at the very end, while the longer ones fold the
    // factor into their first additions. The two round differently.
    values = arithmetic.Dft(values, length == 16 ? 1 : factor);
    for (int row = 0; row < rows; ++row) {
      const bool twiddled = length == 64 && column < 4 ? column > 0 : row > 0;
      matrix[row][column] = twiddled ? arithmetic.Times(values[row], RootOfUnity(row * column, length)) : values[row];
    }
  }
  Samples result(length);
  for (int row = 0; row < rows; ++row) {
    const Samples values = arithmetic.Dft(matrix[row]);
    // The output is transposed: value k of a row lands at k · rows + row, which restores natural
    // order without a separate reordering.
    for (int k = 0; k < columns; ++k) result[k * rows + row] = values[k] * (length == 16 ? factor : 1);
  }
  return result;
}

// The result lands one sample into the input, which only a kernel that reads everything first survives.
template <class Kernel, class... Factors>
Samples RunOverlapping(Kernel* kernel, Samples x, Factors... factor) {
  // The spare element makes room for a result that starts one place later; the return drops the
  // first element again.
  x.emplace_back();
  kernel(x.data(), x.data() + 1, factor...);
  return {x.begin() + 1, x.end()};
}

void ExpectWideKernels(const AvxArithmetic& arithmetic, int32_t length, PlainKernel* plain, ScaledKernel* scaled) {
  SCOPED_TRACE(testing::Message() << length << " points, " << NameOf(arithmetic.direction));
  for (uint32_t seed = 0; seed < 200; ++seed) {
    Samples x = RandomSamples(length, seed);
    if (seed > 0) {  // zeros, most of them negative, since any positive one prevails in a sum
      // Components below 0.95 become −0 and the rest +0. The signs of the results then reveal
      // additions in another order or a skipped factor of 1, which ordinary values would hide.
      for (ComplexF32& sample : x) sample = (sample - ComplexF32{0.95f, 0.95f}) * 0;
    }
    ASSERT_TRUE(SameBits(RunOverlapping(plain, x), WideKernel(arithmetic, x, 1))) << seed;
    ASSERT_TRUE(SameBits(RunOverlapping(scaled, x, Factor), WideKernel(arithmetic, x, Factor))) << seed;
  }
}

FAMILY_SUITE(AvxKernels, AvxFamilies);

TYPED_TEST(AvxKernels, FromSixteenPointsRoundAsTheModelDoes) {
  // Only the Avx2 kernels fuse, and the model has to be told so, because one fused product more or
  // less changes the bits.
  constexpr bool Fuses = Is<TypeParam, Avx2>;
  const auto& tables = Fuses ? FftKernelTablesC32Avx2 : FftKernelTablesC32Avx;
  for (int32_t order = 4; order <= 6; ++order) {
    ExpectWideKernels({Direction::Forward, Fuses}, 1 << order, tables.forward[order], tables.forwardScaled[order]);
    ExpectWideKernels({Direction::Inverse, Fuses}, 1 << order, tables.inverse[order], tables.inverseScaled[order]);
  }
}

TYPED_TEST(AvxKernels, UpToEightPointsRoundAsTheSseKernelsDo) {
  const auto& tables = Is<TypeParam, Avx2> ? FftKernelTablesC32Avx2 : FftKernelTablesC32Avx;
  for (int32_t order = 0; order <= 3; ++order) {
    Samples actual = RandomSamples(1 << order, order);
    Samples expected = actual;
    // The four kernels run in place one after another, each on the output of the one before, so a
    // wrong bit in an early kernel normally carries through to the final comparison.
    const auto runAll = [order](const auto& kernels, ComplexF32* data) {
      kernels.forward[order](data, data);
      kernels.forwardScaled[order](data, data, Factor);
      kernels.inverse[order](data, data);
      kernels.inverseScaled[order](data, data, Factor);
    };
    runAll(tables, actual.data());
    runAll(FftKernelTablesC32Sse2, expected.data());
    EXPECT_TRUE(SameBits(actual, expected)) << "order " << order;
  }
}

TEST(AvxKernelNames, AreTheEntriesOfTheTables) {
  EXPECT_EQ(FftKernelTablesC32Avx.inverse, (std::array{&Dft1C32, &Dft2C32Avx, &DftInv4C32Avx, &DftInv8C32Avx,
                                                       &DftInv16C32Avx, &DftInv32C32Avx, &DftInv64C32Avx}));
  // Up to 8 points the Avx2 table reuses the Avx kernels; its own begin at 16 points. That agrees
  // with the test above, where short kernels of both families round as the unfused SSE2 ones do.
  EXPECT_EQ(FftKernelTablesC32Avx2.forwardScaled,
            (std::array{&Dft1ScaledC32Avx, &Dft2ScaledC32Avx, &DftFwd4ScaledC32Avx, &DftFwd8ScaledC32Avx,
                        &DftFwd16ScaledC32Avx2, &DftFwd32ScaledC32Avx2, &DftFwd64ScaledC32Avx2}));
}

}  // namespace
}  // namespace dsp::test::model
