// Each pass, and each routine made of passes, must round exactly as a plain breadth-first transform does.
#include "dsp/fft/avx/passes.h"

#include <bit>
#include <numbers>

#include "tests/fft/avx/arithmetic.h"
#include "tests/fft/pass_tables.h"
#include "tests/support/families.h"

namespace dsp::test::model {
namespace {

// No pass needs more than the alignment of a float.
constexpr int Misaligned = 4;

// ---- The model. Its data is always interleaved.

// The points of the transforms that a first pass makes, and so the lanes of the blocks that it leaves.
int FirstSpan(size_t length) { return std::countr_zero(length) % 2 == 0 ? 4 : 8; }

Samples FirstStage(const AvxArithmetic& arithmetic, const Samples& reversed, int span) {
  Samples result;
  for (auto group = reversed.begin(); group != reversed.end(); group += span) {
    // Each group arrives in bit-reversed order, and reversing it once more restores the natural
    // order that Dft expects.
    for (ComplexF32 value : arithmetic.Dft(BitReversed({group, group + span}))) result.push_back(value);
  }
  return result;
}

Samples LaterStages(const AvxArithmetic& arithmetic, Samples x) {
  // The first span leaves a power of four to cover, so the last quarter is exactly a fourth of the
  // length: 128 points take quarters 8 and 32, and 256 points take 4, 16 and 64.
  for (size_t quarter = FirstSpan(x.size()); quarter < x.size(); quarter *= 4) x = Radix4Stage(arithmetic, x, quarter);
  return x;
}

// ---- The routines of one family and direction

struct Passes {
  // PASSES fills these members by position, so their order must match the macro's. Neighbours such
  // as firstEven and firstOdd share a type, and the compiler would accept them swapped.
  AvxArithmetic arithmetic;
  decltype(&FftFwdFirstPassEvenC32Avx) firstEven, firstOdd;
  decltype(&FftFwdRowFirstPassEvenC32Avx) rowFirstEven, rowFirstOdd;
  decltype(&FftFwdPass16C32Avx) pass16, pass32;
  decltype(&FftFwdRadix4PassC32Avx) radix4;
  decltype(&FftFwdBlockPassesC32Avx) block;
  decltype(&FftFwdRowBlockC32Avx) rowBlock;
  decltype(&FftFwdMediumC32Avx) medium;
  decltype(&FftFwdPassesC32Avx) row;
};

// `Family` serves both as a type, which decides whether the model fuses, and as the suffix of the
// pasted function names. FftFwd with Avx2 gives names like FftFwdPass16C32Avx2.
#define PASSES(direction, Prefix, Family)                                                                        \
  Passes {                                                                                                       \
    {Direction::direction, Is<Family, Avx2>}, Prefix##FirstPassEvenC32##Family, Prefix##FirstPassOddC32##Family, \
        Prefix##RowFirstPassEvenC32##Family, Prefix##RowFirstPassOddC32##Family, Prefix##Pass16C32##Family,      \
        Prefix##Pass32C32##Family, Prefix##Radix4PassC32##Family, Prefix##BlockPassesC32##Family,                \
        Prefix##RowBlockC32##Family, Prefix##MediumC32##Family, Prefix##PassesC32##Family                        \
  }

class AvxPasses : public testing::TestWithParam<Passes> {
 protected:
  void SetUp() override {
    // The routines are called through plain pointers, so the check must come before a test body
    // runs, or an unsupported instruction would end the whole program.
    if (!(arithmetic.fuses ? CanRun<Avx2>() : CanRun<Avx>())) GTEST_SKIP() << "this processor lacks the family";
  }

  const Passes& passes = GetParam();
  const AvxArithmetic& arithmetic = passes.arithmetic;
};

INSTANTIATE_TEST_SUITE_P(Each, AvxPasses,
                         testing::Values(PASSES(Forward, FftFwd, Avx), PASSES(Inverse, FftInv, Avx),
                                         PASSES(Forward, FftFwd, Avx2), PASSES(Inverse, FftInv, Avx2)),
                         [](const auto& instance) {
                           const AvxArithmetic& arithmetic = instance.param.arithmetic;
                           // The family belongs in the name, since each direction occurs twice and
                           // test names must be unique.
                           return std::string(NameOf(arithmetic.direction)) + (arithmetic.fuses ? "Avx2" : "Avx");
                         });

TEST_P(AvxPasses, FirstPassesGatherShortTransforms) {
  // Orders 7 and 11 are odd and start with 8-point transforms; the even ones start with 4-point
  // transforms.
  for (int32_t order : {7, 8, 11, 12, 14}) {
    const PassTables tables(Avx{}, order);
    const int span = FirstSpan(tables.length);
    const Samples x = RandomSamples(tables.length, order);
    const GuardedArray<ComplexF32> dst(x.size(), Misaligned);
    tables.indices.data()[0] = INT32_MAX;  // never read
    (span == 4 ? passes.firstEven : passes.firstOdd)(GuardedArray(x).data(), dst.data(), tables.indices.data(),
                                                     x.size());
    // The pass takes its input in natural order and gathers it through the index table, so only
    // the model needs the reversal. The output is in split blocks as wide as the span.
    EXPECT_TRUE(SameBits(FromSplit(dst.Values(), span), FirstStage(arithmetic, BitReversed(x), span))) << order;
  }
}

TEST_P(AvxPasses, RowFirstPassesTakeAnyMultipleOf32PointsInPlace) {
  // 96 is no power of two: a row pass only needs whole steps of 32 points. Its input counts as
  // already reversed, so the model gets x as it stands.
  const Samples x = RandomSamples(96, 1);
  for (int span : {4, 8}) {
    const GuardedArray data(x, Misaligned);
    (span == 4 ? passes.rowFirstEven : passes.rowFirstOdd)(data.data(), data.data(), x.size());
    EXPECT_TRUE(SameBits(FromSplit(data.Values(), span), FirstStage(arithmetic, x, span))) << span;
  }
}

TEST_P(AvxPasses, Radix4PassesTakeAnyNumberOfGroups) {
  // 384 points make 3 groups at quarter 32 and 24 groups at quarter 4, so the number of groups
  // need not be a power of two.
  const Samples x = RandomSamples(3 * 128, 2);
  for (int quarter : {4, 8, 16, 32}) {
    // Blocks are never wider than 8 lanes. At quarter 4 they come in with 4 lanes and must leave
    // with 8, as the comparison below expects for each quarter.
    const int lanes = std::min(quarter, 8);
    const GuardedArray<float> segment(Radix4SegmentFloats(quarter), Misaligned);
    WriteRadix4Blocks(segment.data(), lanes, 0, quarter, 4 * quarter);
    const GuardedArray data(ToSplit(x, lanes), Misaligned);
    if (quarter <= 8) {
      (quarter == 4 ? passes.pass16 : passes.pass32)(data.data(), segment.data(), x.size());
    } else {
      // This pass takes a number of groups, 6 at quarter 16, whereas the two passes above take a
      // number of points.
      passes.radix4(data.data(), segment.data(), quarter, x.size() / (4 * quarter));
    }
    EXPECT_TRUE(SameBits(FromSplit(data.Values(), 8), Radix4Stage(arithmetic, x, quarter))) << quarter;
  }
}

TEST_P(AvxPasses, TouchNothingWithoutAWholeStep) {
  const GuardedArray<ComplexF32> data(0);  // these fault if they are touched
  const GuardedArray<float> segment(0);
  const GuardedArray<int32_t> indices(0);
  // INT32_MIN would overflow in a loop that subtracts its step before it compares.
  for (int32_t count : {0, -64, INT32_MIN}) {
    for (auto* pass : {passes.firstEven, passes.firstOdd}) pass(data.data(), data.data(), indices.data(), count);
    for (auto* pass : {passes.rowFirstEven, passes.rowFirstOdd}) pass(data.data(), data.data(), count);
    passes.radix4(data.data(), segment.data(), count, 2);
    passes.radix4(data.data(), segment.data(), 8, count);
  }
  // 31 points are one short of a step of 32, and must be left alone altogether.
  for (int32_t count : {31, 0, -64}) {
    for (auto* pass : {passes.pass16, passes.pass32}) pass(data.data(), segment.data(), count);
  }
}

// Orders 12 and 13 split a block once, and order 14 splits its quarters too.
TEST_P(AvxPasses, BlocksAndTransformsRunEveryStage) {
  // The shortest orders suit only some routines: the row block starts at order 5, the block at 6,
  // and the complete transforms at 7.
  for (int32_t order = 5; order <= 14; ++order) {
    SCOPED_TRACE(testing::Message() << "order " << order);
    const PassTables tables(Avx{}, order);
    const int32_t length = tables.length;
    const float* twiddles = tables.twiddles.data();
    const float* twiddlesEnd = twiddles + tables.twiddles.size();
    const Samples x = RandomSamples(length, order);
    Samples reversed = BitReversed(x);
    // The model is kept at two points: after the first pass, which is the block routine's input,
    // and after all stages, which every routine must reach.
    const Samples started = FirstStage(arithmetic, reversed, FirstSpan(length));
    const Samples expected = LaterStages(arithmetic, started);

    const GuardedArray<ComplexF32> dst(length, Misaligned);
    // The returned pointer must be the end of the table, which shows that the routine moved past
    // the segment of every stage and no further.
    EXPECT_EQ(passes.rowBlock(reversed.data(), length, twiddles, dst.data()), twiddlesEnd);
    EXPECT_TRUE(SameBits(FromSplit(dst.Values(), 8), expected));
    if (order < 6) continue;

    // The block routine runs only the later stages, in place, so it starts from the model's first
    // stage in the split layout that a first pass leaves.
    const GuardedArray block(ToSplit(started, FirstSpan(length)), Misaligned);
    EXPECT_EQ(passes.block(block.data(), length, twiddles), twiddlesEnd);
    EXPECT_TRUE(SameBits(FromSplit(block.Values(), 8), expected));
    if (order < 7) continue;

    const GuardedArray<ComplexF32> work(length);
    // The medium routine starts from samples in natural order and reverses them through the index
    // table. Its result is interleaved again, so it is compared without FromSplit.
    passes.medium(x.data(), dst.data(), length, twiddles, tables.indices.data(), work.data());
    EXPECT_TRUE(SameBits(dst.Values(), expected));
    // The row routine overwrites its reversed input with the result, so it must be the last to use
    // `reversed`.
    passes.row(reversed.data(), length, twiddles, work.data(), 1);
    EXPECT_TRUE(SameBits(reversed, expected));
  }
}

// ---- The tables, against their definitions

TEST(AvxPassTables, HoldOneSegmentOfPowersForEachQuarter) {
  for (int32_t order : {7, 8, 11}) {
    std::vector<double> expected;
    for (int quarter = FirstSpan(1 << order); quarter < 1 << order; quarter *= 4) {
      const int lanes = std::min(quarter, 8);
      // A segment has 6 floats per point of the quarter. Order 7 has quarters 8 and 32, and so 48
      // + 192 = 240 floats.
      for (int i = 0; i < 6 * quarter; ++i) {
        const int row = i / lanes % 6;
        // Blocks hold six rows of `lanes` floats: real and imaginary parts of the first, second
        // and third powers. At quarter 32, i = 50 is in the second block, with row 0 and k = 8 + 2
        // = 10: the real part of the first power, at angle −5π/32.
        const int k = i / (6 * lanes) * lanes + i % lanes;
        const int power = row / 2 + 1;
        const Exact factor = std::polar(1.0, -std::numbers::pi / 2 * power * k / quarter);
        expected.push_back(row % 2 == 0 ? factor.real() : factor.imag());
      }
    }
    // The bound is half a unit in the last place of a float, relative to 1, so the entries must be
    // practically as good as correctly rounded ones.
    EXPECT_LT(RelativeError(PassTables(Avx2{}, order).twiddles.Values(), expected), 0x1p-24) << order;
  }
}

TEST(AvxPassTables, HoldFourTimesEachReversedIndex) {
  // 128 points in 8-point transforms need 16 entries, each a reversed 4-bit number times 4: index
  // 1 reverses to 8 and gives 32, and index 3 reverses to 12 and gives 48.
  EXPECT_EQ(PassTables(Avx2{}, 7).indices.Values(),
            (std::vector{0, 32, 16, 48, 8, 40, 24, 56, 4, 36, 20, 52, 12, 44, 28, 60}));
}

}  // namespace
}  // namespace dsp::test::model
