// What decides the last bits of a large transform: where it is cut into rows, and the arithmetic down its columns.
#include "dsp/fft/common/four_step_plan.h"
#include "tests/fft/avx/arithmetic.h"
#include "tests/fft/fft_family.h"
#include "tests/fft/pass_tables.h"
#include "tests/support/families.h"

namespace dsp::test::model {
namespace {

// The orders of the number of rows and of the points in a block of columns; zeros below the large transforms.
template <class Family>
std::pair<int32_t, int32_t> SplitOf(int32_t order) {
  if (order > FftMaxOrder) return {0, 0};
  if (order >= (AvxFamily<Family> ? 23 : Is<Family, Sse41> ? 21 : 22)) return {8, 14};
  if (Is<Family, Sse2> && order >= 19) return {6, 13};
  if (Is<Family, Sse3> && order >= 20) return {6, 14};
  if (Is<Family, Sse2> && order == 16) return {4, 9};
  if (order >= (AvxFamily<Family> ? 19 : Is<Family, Sse41> ? 18 : 16)) return {4, 10};
  return {0, 0};
}

// Two radix-2 stages, whose second half derives its factors from those of the first.
Samples LastStage(const AvxArithmetic& arithmetic, Samples x) {
  const size_t quarter = x.size() / 4;
  for (size_t k = 0; k < quarter; ++k) {
    const size_t stored = k % (quarter / 2);
    ComplexF32 w1 = RootOfUnity(stored, x.size());
    ComplexF32 w2 = RootOfUnity(2 * stored, x.size());
    if (k != stored) {
      w1 = ComplexF32{w1.re + w1.im, w1.im - w1.re} * std::sqrt(0.5f);
      w2 = Turned(w2, Direction::Forward);
    }
    const auto leg = [&](int index) -> ComplexF32& { return x[k + index * quarter]; };
    const ComplexF32 second = arithmetic.Times(leg(1), w2);
    const ComplexF32 fourth = arithmetic.Times(leg(3), w2);
    const std::array even = {leg(0) + second, leg(0) - second};
    const std::array odd = {arithmetic.Times(leg(2) + fourth, w1),
                            Turned(arithmetic.Times(leg(2) - fourth, w1), arithmetic.direction)};
    for (int index : {0, 1}) {
      leg(index) = even[index] + odd[index];
      leg(index + 2) = even[index] - odd[index];
    }
  }
  return x;
}

// The rows are left to the passes, which have models of their own.
template <class Family, Direction D>
Samples ByRowsAndColumns(const Samples& input, int32_t rowOrder, float factor) {
  const PassTables tables(EngineOf<Family>{}, rowOrder);
  const GuardedArray rows(BitReversed(input));
  for (size_t start = 0; start < rows.size(); start += tables.length) {
    FftPassesC32<EngineOf<Family>, D>(rows.data() + start, tables.length, tables.twiddles.data(), nullptr, 1);
  }
  Samples x = rows.Values();
  for (ComplexF32& point : x) point = point * factor;

  const AvxArithmetic arithmetic = {D, Is<Family, Avx2>};
  for (size_t quarter = tables.length; quarter < x.size() / 4; quarter *= 4) x = Radix4Stage(arithmetic, x, quarter);
  return LastStage(arithmetic, x);
}

template <class Family, Direction D>
void ExpectRoundsLikeTheModel(int32_t order) {
  constexpr float Factor = 0.3f;
  const SpecHandle spec = FftOf<Family>.MakeSpec(order, Factor);
  spec->fwdScaleFlag = spec->invScaleFlag = 1;
  Samples data = RandomSamples(size_t{1} << order, 1);
  const Samples expected = ByRowsAndColumns<Family, D>(data, order - SplitOf<Family>(order).first, Factor);
  EXPECT_EQ(FftOf<Family>.Transform(D, data.data(), data.data(), spec.get(), nullptr), StatusOk);
  EXPECT_TRUE(SameBits(data, expected)) << NameOf(D);
}

FAMILY_SUITE(FourStep, AllFamilies);

TYPED_TEST(FourStep, SplitsEveryOrderAsItsFamilyDoes) {
  const FourStepTables& tables = FftFourStepTables<TypeParam>;
  for (int32_t order = 8; order <= 31; ++order) {
    EXPECT_EQ(std::pair(tables.forwardRows[order], tables.forwardBlock[order]), SplitOf<TypeParam>(order)) << order;
    EXPECT_EQ(std::pair(tables.inverseRows[order], tables.inverseBlock[order]), SplitOf<TypeParam>(order)) << order;
  }
}

// Order 19 is the lowest that is large in every family. Sse2 takes three column passes there, and the others two.
TYPED_TEST(FourStep, HeavyTransformRoundsLikeTheModel) {
  ExpectRoundsLikeTheModel<TypeParam, Direction::Forward>(19);
  ExpectRoundsLikeTheModel<TypeParam, Direction::Inverse>(19);
}

}  // namespace
}  // namespace dsp::test::model
