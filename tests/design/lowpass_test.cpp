/*
 * Checks the lowpass designer in two ways: within a tolerance against the windowed sinc formula,
 * and bit by bit against models that repeat the order of its arithmetic. One model is the
 * recurrence for the ideal response, the other the summing that yields the gain for normalising,
 * which differs between families because rounding depends on the order of additions. Further tests
 * cover a gain of zero, the order of the argument checks, and the choice of family by dispatch
 * slot.
 */
#include "dsp/design/lowpass.h"

#include <algorithm>
#include <numeric>

#include "tests/design/reference.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/families.h"

namespace dsp::test {
namespace {

using Designer = decltype(FirDesignLowpass<Sse2>);

// This kind leaves the taps unweighted, so the bit-exact tests see the ideal response itself.
constexpr int32_t NoWindow = 4;

double Sum(const Doubles& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

Doubles ClosedForm(double cutoff, int32_t count, int32_t windowKind, bool normalise) {
  const Doubles taps = Tabulate(count, [&](int32_t n) {
    // The distance from the centre is a whole number for odd counts and ends in .5 for even ones.
    // Only an odd count thus has t == 0, where the quotient is replaced by its limit, 2 * cutoff.
    const double t = n - (count - 1) / 2.0;
    return (t == 0 ? 2 * cutoff : std::sin(Turn * cutoff * t) / (HalfTurn * t)) *
           WeightByDefinition(windowKind, n, count);
  });
  const double gain = normalise ? std::abs(Sum(taps)) : 1;
  return Tabulate(count, [&](int32_t n) { return taps[n] / gain; });
}

void ExpectClosedForm(Designer* design, double cutoff, int32_t count) {
  const AllocationWatch watch;
  for (const int32_t windowKind : {-1, 0, 1, 2, 3, NoWindow}) {
    // Any nonzero value asks for normalising, and -2 stands for those other than 1.
    for (const int32_t normalise : {0, -2}) {
      SCOPED_TRACE(testing::Message() << count << " taps to " << cutoff << ", window " << windowKind << ", "
                                      << normalise);
      // A tap that the design never wrote stays NaN and cannot pass as near.
      Doubles taps(count, std::nan(""));
      ASSERT_EQ(design(cutoff, taps.data(), count, windowKind, normalise), StatusOk);
      EXPECT_TRUE(Near(taps, ClosedForm(cutoff, count, windowKind, normalise != 0), 1e-10));
      EXPECT_TRUE(SameBits(taps, Doubles(taps.rbegin(), taps.rend())));
    }
  }
}

FAMILY_SUITE(Lowpass, AllFamilies);

TYPED_TEST(Lowpass, IsTheWindowedSincAndSymmetric) {
  // 5 is the smallest count that is accepted, and both parities are covered up to long filters.
  for (const int32_t count : {5, 6, 7, 8, 33, 256, 1025, 1026, 1501}) {
    for (const double cutoff : {0.002, 0.23, 0.25, 0.41}) ExpectClosedForm(FirDesignLowpass<TypeParam>, cutoff, count);
  }
}

TYPED_TEST(Lowpass, IsRightWhereTheStartPhaseRoundsToAWholeTurn) {
  // For odd counts the phase uses cutoff + 0.75, which here rounds to exactly 1. For even counts
  // 1.5 + cutoff rounds to 2 half turns in the same way.
  ExpectClosedForm(FirDesignLowpass<TypeParam>, std::nextafter(0.25, 0.0), 31);
  ExpectClosedForm(FirDesignLowpass<TypeParam>, std::nextafter(0.5, 0.0), 32);
}

// From the centre outward. The divisors come in pairs, and each pair lies one rounded turn beyond the last.
Doubles IdealResponseByRecurrence(bool fused, double cutoff, int32_t count) {
  const bool odd = count % 2 != 0;
  // The phase is that of a cosine which equals the sine wanted at the first tap beside the centre.
  // Both odd forms mean the same angle, but the choice keeps it between zero and one turn: 0.23
  // starts at 0.98 turns and 0.41 at 0.16.
  const double phase = odd ? Turn * (cutoff + (cutoff < 0.25 ? 0.75 : -0.25)) : (1.5 + cutoff) * HalfTurn;
  const Doubles sines = ToneByRecurrence(fused, count / 2, 1, cutoff, phase, false);
  // The loop overwrites every tap but the centre of an odd count, which keeps this value.
  Doubles taps(count, 2 * cutoff);
  double divisor = odd ? HalfTurn : HalfTurn / 2;
  for (int32_t j = 0; j < count / 2; ++j) {
    // For 5 taps, j = 0 writes taps 1 and 3, and for 6 taps it writes 2 and 3. The divisor is pi
    // times the distance from the centre.
    taps[count / 2 - 1 - j] = taps[(count + 1) / 2 + j] = sines[j] / (j % 2 == 0 ? divisor : HalfTurn + divisor);
    // The divisor must grow by repeated addition, since computing it afresh from j could round
    // differently and break the equality of bits.
    if (j % 2 != 0) divisor += Turn;
  }
  return taps;
}

TYPED_TEST(Lowpass, DividesTheToneByARunningSum) {
  for (const int32_t count : {5, 6, 256, 1027}) {
    for (const double cutoff : {0.23, 0.41}) {
      Doubles taps(count);
      ASSERT_EQ(FirDesignLowpass<TypeParam>(cutoff, taps.data(), count, NoWindow, 0), StatusOk);
      EXPECT_TRUE(SameBits(taps, IdealResponseByRecurrence(Is<TypeParam, Avx2>, cutoff, count)))
          << count << " taps to " << cutoff;
    }
  }
}

// Adds the taps from `next` on in whole blocks of `vectors` vectors, and folds the partial sums into `sum`.
void AddBlocks(const Doubles& taps, size_t& next, double& sum, size_t vectors, size_t lanes) {
  // The sum so far enters the first lane of the first vector, so it is rounded together with that
  // lane's taps. Lanes and vectors that are not used stay zero and do not alter the fold below.
  double partial[4][4] = {{sum}};
  for (; next + vectors * lanes <= taps.size(); next += vectors * lanes) {
    for (size_t i = 0; i < vectors * lanes; ++i) partial[i / lanes][i % lanes] += taps[next + i];
  }
  const auto lane = [&](int i) { return (partial[0][i] + partial[1][i]) + (partial[2][i] + partial[3][i]); };
  sum = (lane(0) + lane(2)) + (lane(1) + lane(3));
}

template <class Family>
double SumInOrder(const Doubles& taps, int placement) {
  constexpr size_t Lanes = AvxFamily<Family> ? 4 : 2;
  // Tap 0 has already seeded the sum, so the first aligned index is at least 1. With four lanes,
  // placement 8 gives 4 - 1 = 3, and placement 0 gives 4.
  const size_t firstAligned = Lanes - placement / sizeof(double) % Lanes;
  double sum = taps[0];
  size_t next = 1;
  // A placement of 4 can never be brought to a vector boundary by steps of 8 bytes, so there, and
  // for short halves, the taps are added one by one.
  if (placement % sizeof(double) == 0 && firstAligned + 4 * Lanes <= taps.size()) {
    while (next < firstAligned) sum += taps[next++];
    AddBlocks(taps, next, sum, 4, Lanes);
    // AVX2 takes the remaining whole vectors singly, and the others go on tap by tap.
    if (Is<Family, Avx2>) AddBlocks(taps, next, sum, 1, Lanes);
  }
  while (next < taps.size()) sum += taps[next++];
  return sum;
}

template <>
double SumInOrder<Sse3>(const Doubles& taps, int /*placement*/) {
  // For 20 taps this is 16: taps 1 to 16 go in two blocks, then 19, 18 and 17 are added backwards.
  const size_t blocked = (taps.size() - 1) / 8 * 8;
  double partial[5] = {taps[0]};
  // Eight taps share five partial sums: positions 5, 6 and 7 of a block join 1, 2 and 3, while 0
  // and 4 have sums of their own.
  for (size_t i = 0; i < blocked; ++i) partial[i % 8 < 5 ? i % 8 : i % 4] += taps[i + 1];
  double sum = std::accumulate(partial + 1, partial + 5, partial[0]);
  for (size_t i = taps.size() - 1; i > blocked; --i) sum += taps[i];
  return sum;
}

TYPED_TEST(Lowpass, NormalisesByASumInTheOrderOfItsFamily) {
  constexpr int32_t Longest = 130;
  for (const int placement : {0, 4, 8, 16, 24}) {
    const GuardedArray<double> taps(Longest, placement);
    for (int32_t count = 5; count <= Longest; ++count) {
      // The first design is not normalised and supplies the raw taps from which the model works
      // out the gain.
      FirDesignLowpass<TypeParam>(0.23, taps.data(), count, NoWindow, 0);
      Doubles expected = taps.Values();
      const double half = SumInOrder<TypeParam>({expected.begin(), expected.begin() + count / 2}, placement);
      const double centre = count % 2 != 0 ? expected[count / 2] : 0;
      // By symmetry the gain is the centre plus twice one half. AVX2 is modelled with a single
      // rounding, the others with two additions.
      const double gain = Is<TypeParam, Avx2> ? Fused(half, 2.0, centre) : centre + half + half;
      // Multiplying by the reciprocal rounds differently from dividing by the gain. Taps beyond
      // `count` stay as they were, so the comparison also notices a write past the end.
      for (int32_t n = 0; n < count; ++n) expected[n] *= 1 / gain;

      FirDesignLowpass<TypeParam>(0.23, taps.data(), count, NoWindow, 1);
      EXPECT_TRUE(SameBits(taps.Values(), expected)) << count << " taps at " << placement;
    }
  }
}

// Near 0 the side taps are rounding errors of the cosine, the same at every cutoff, and so one cutoff has a centre tap
// that cancels them. It is about 2.92e-17 for Hann, but its last bits depend on the runtime's cosine.
TYPED_TEST(Lowpass, RefusesToNormaliseAGainOfZero) {
  Designer* design = FirDesignLowpass<TypeParam>;
  const AllocationWatch watch;
  for (const int32_t windowKind : {FirWindowBartlett, FirWindowHamming, FirWindowHann}) {
    SCOPED_TRACE(testing::Message() << "window " << windowKind);
    Doubles taps(5);
    ASSERT_EQ(design(1e-30, taps.data(), 5, windowKind, 0), StatusOk);
    // For five taps the gain is 2 * cutoff + 2 * (taps[0] + taps[1]), which this cutoff makes
    // exactly zero. At 1e-30 the centre tap is too small to matter to the side taps.
    const double cancelling = -(taps[0] + taps[1]);
    EXPECT_EQ(design(cancelling, taps.data(), 5, windowKind, 1), StatusBadLength);
    EXPECT_EQ(design(cancelling, taps.data(), 5, windowKind, 0), StatusOk);
    // The next double above the cancelling cutoff leaves a tiny gain that is not zero, and that is
    // accepted.
    EXPECT_EQ(design(std::nextafter(cancelling, 1.0), taps.data(), 5, windowKind, 1), StatusOk);
  }
}

TYPED_TEST(Lowpass, TestsItsArgumentsInOrderAndWritesNothing) {
  Designer* design = FirDesignLowpass<TypeParam>;
  const GuardedArray<double> empty(0);  // faults if it is touched
  const AllocationWatch refuseFirst(0);
  // Pointer, count and cutoff are all bad here, and the pointer is reported first.
  EXPECT_EQ(design(0, nullptr, 4, NoWindow, 0), StatusNullPointer);
  for (const int32_t count : {4, 0, -5}) EXPECT_EQ(design(0.2, empty.data(), count, NoWindow, 0), StatusBadLength);
  // Both ends of the range from 0 to 0.5 are excluded, and NaN has to be refused although it fails
  // every ordered comparison.
  for (const double cutoff : {0.0, -0.1, 0.5, std::nan("")}) {
    EXPECT_EQ(design(cutoff, empty.data(), 5, NoWindow, 0), StatusBadLength);
  }
  for (const int32_t count : {5, INT32_MAX}) {
    // These arguments are valid, so the design gets as far as its allocation, which the watch
    // refuses. The answer is then StatusNullPointer, with the output untouched.
    EXPECT_EQ(design(0.2, empty.data(), count, NoWindow, 0), StatusNullPointer);
  }
}

SLOT_SUITE(LowpassStub);

TEST_P(LowpassStub, DesignsThePlugInsFilterInTheFamilyOfItsSlot) {
  // The index is the dispatch slot. Slots 0 and 1 share the SSE2 version, and slots 2 and 3 the
  // SSE3 one.
  const std::array members = {&FirDesignLowpassSse2, &FirDesignLowpassSse2,  &FirDesignLowpassSse3,
                              &FirDesignLowpassSse3, &FirDesignLowpassSse41, &FirDesignLowpassAvx,
                              &FirDesignLowpassAvx2};
  EXPECT_EQ(FirDesignLowpassDispatch[GetParam()], members[GetParam()]);

  const GuardedArray<double> taps(256);
  ASSERT_EQ(FirDesignLowpass(0.23, taps.data(), 256, FirWindowBlackman, 1), StatusOk);
  // The result is copied out because the direct call below writes into the same array.
  const Doubles throughStub = taps.Values();
  EXPECT_NEAR(Sum(throughStub), 1, 1e-14);
  members[GetParam()](0.23, taps.data(), 256, FirWindowBlackman, 1);
  EXPECT_TRUE(SameBits(throughStub, taps.Values()));
}

}  // namespace
}  // namespace dsp::test
