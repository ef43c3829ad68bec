/*
 * Tests the in-place window functions of each instruction family through one table of function
 * pointers, indexed by window kind. All families must come close to the definitions, leave an odd
 * window's centre alone, and report bad arguments in a fixed order. The AVX families are also held
 * bit for bit to scalar models of their own Blackman and Bartlett arithmetic, which applying a
 * window to ones lays bare.
 */
#include "dsp/design/windows.h"

#include <algorithm>

#include "tests/design/reference.h"
#include "tests/support/families.h"

namespace dsp::test {
namespace {

using Window = DspStatus(double* data, int32_t count);

constexpr double Alpha = -0.16;

template <class Family>
DspStatus BlackmanWithAlpha(double* data, int32_t count) {
  // Binds alpha, so that this window has the same signature as the others and fits into the table.
  return WinBlackmanAlphaF64InPlace<Family>(data, count, Alpha);
}

// In the order of FirWindowKind, and then Blackman with a given alpha.
constexpr int32_t WithAlpha = 4;
template <class Family>
constexpr std::array<Window*, 5> Members = {WinBartlettF64InPlace<Family>, WinBlackmanF64InPlace<Family>,
                                            WinHammingF64InPlace<Family>, WinHannF64InPlace<Family>,
                                            BlackmanWithAlpha<Family>};

Doubles Windowed(Window* window, Doubles values) {
  EXPECT_EQ(window(values.data(), static_cast<int32_t>(values.size())), StatusOk);
  return values;
}

void ExpectDefinition(Window* window, int32_t kind, int32_t count) {
  const Doubles values = RandomDoubles(count);
  const Doubles expected = Tabulate(count, [&](int32_t n) {
    return values[n] * (kind == WithAlpha ? BlackmanByDefinition(n, count, Alpha) : WeightByDefinition(kind, n, count));
  });
  for (const int placement : {0, 4, 8, 16, 24}) {
    // Placements 16 and 24 complete the positions of a double within 32 bytes. In the Bartlett
    // model below, the position matters only beyond 224 points.
    if (count < 200 && placement > 8) break;
    SCOPED_TRACE(testing::Message() << "window " << kind << " of " << count << " at " << placement);
    const GuardedArray data(values, placement);
    ASSERT_EQ(window(data.data(), count), StatusOk);
    // The allowance grows with the square of the length, as errors build up in the recurrences:
    // about 1e-14 for 4 points and 8.4e-11 for 2051.
    EXPECT_TRUE(Near(data.Values(), expected, 1e-14 + 2e-17 * count * count));
    EXPECT_TRUE(count % 2 == 0 || data.Values()[count / 2] == values[count / 2]);
  }
}

FAMILY_SUITE(WindowsInPlace, AllFamilies);

TYPED_TEST(WindowsInPlace, FollowTheirDefinitionsAndLeaveTheCentre) {
  for (int32_t kind = 0; kind <= WithAlpha; ++kind) {
    // The lengths crowd around 18, 224 and 1025, where the blocks or the precision change.
    for (const int32_t count : {4, 5, 6, 7, 8, 9, 18, 19, 20, 22, 25, 224, 225, 226, 231, 256, 1025, 1026, 2051}) {
      ExpectDefinition(Members<TypeParam>[kind], kind, count);
    }
  }
}

TYPED_TEST(WindowsInPlace, MultiplyOrOverwriteTheEnds) {
  const double nan = std::nan("");
  const auto& members = Members<TypeParam>;
  // Multiplying would give −0 for the first element and NaN for the last, so positive zeros show
  // that the ends are overwritten.
  EXPECT_TRUE(SameBits(Windowed(members[FirWindowBartlett], {-1, 7, nan}), {0.0, 7, 0.0}));
  EXPECT_TRUE(SameBits(Windowed(members[WithAlpha], {-1, 7, nan}), {0.0, 7, 0.0}));
  // Here the ends are multiplied: −1 times 0 keeps its sign as −0.
  EXPECT_TRUE(SameBits(Windowed(members[FirWindowHann], {-1, 7, 1}), {-0.0, 7, 0.0}));
  EXPECT_TRUE(SameBits(Windowed(members[FirWindowHamming], {1, 7, 1}), {0.08000000000000002, 7, 0.08000000000000002}));

  // Five points of −1 tell the families apart by the sign of zero: a plain product gives −0, yet
  // the AVX families must give +0.
  const double end = AvxFamily<TypeParam> ? 0.0 : -0.0;
  EXPECT_TRUE(SameBits(Windowed(members[FirWindowBartlett], Doubles(5, -1)), {end, -0.5, -1, -0.5, end}));
}

TYPED_TEST(WindowsInPlace, TestTheirArgumentsInOrder) {
  const GuardedArray<double> empty(0);  // faults if it is touched
  for (int32_t kind = 0; kind <= WithAlpha; ++kind) {
    Window* window = Members<TypeParam>[kind];
    // The plain Blackman window needs 4 points, because its alpha divides by the cosine of
    // π/(count − 1), which vanishes at 3. With a given alpha, 3 points are enough.
    const int32_t tooShort = kind == FirWindowBlackman ? 3 : 2;
    EXPECT_EQ(window(nullptr, tooShort + 1), StatusNullPointer);
    // With both arguments bad, the plain Blackman window reports the length and the others the
    // pointer.
    EXPECT_EQ(window(nullptr, tooShort), kind == FirWindowBlackman ? StatusBadLength : StatusNullPointer);
    for (const int32_t count : {tooShort, 0, INT32_MIN}) EXPECT_EQ(window(empty.data(), count), StatusBadLength);
  }
}

// Seeds in closed form and a two-step recurrence in double, whatever the length.
Doubles AvxBlackmanWeights(bool fused, int32_t count) {
  const double angle = Turn / (count - 1);
  const double c = std::cos(angle);
  // These are the halved cosines of 0 to 3 angles, by the multiple-angle formulas: cos(2a)/2 = c²
  // − 0.5 and cos(3a)/2 = (2c² − 1.5)c.
  Doubles h = {0.5, c * 0.5, c * c - 0.5, ((c + c) * c - 1.5) * c};
  for (int32_t n = 4; n < count / 2; ++n) h.push_back(ProductPlus(fused, 2 * std::cos(2 * angle), h[n - 2], -h[n - 4]));
  return Tabulate(count, [&](int32_t n) {
    // `count` must be even, as an odd window's centre would index past the last cosine.
    const double x = h[std::min(n, count - 1 - n)];
    // Both forms are the same polynomial in x, but the fused one nests its products and so rounds
    // differently.
    return fused ? Fused(Fused(x, -4 * Alpha, -1.0), x, Alpha + 0.5) : ((Alpha + 0.5) - x) + x * x * (-4 * Alpha);
  });
}

// One half's weights from its end inward: a running sum over `singles` points, then whole blocks whose lanes add their
// offsets to it, then single points again.
Doubles Ramp(bool fused, int32_t count, int32_t singles, int32_t block) {
  const double step = 2.0 / (count - 1);
  Doubles w = {0};
  double sum = 0;
  while (std::ssize(w) <= singles) w.push_back(sum += step);
  // The sum moves on by whole blocks, and the lanes do not feed back into it. For 20 points, no
  // singles and blocks of 4, points 1–4 and 5–8 are blocks and point 9 is single.
  for (; std::ssize(w) + block <= count / 2; sum += block * step) {
    for (int32_t lane = 0; lane < block; ++lane) w.push_back(ProductPlus(fused, lane + 1, step, sum));
  }
  while (std::ssize(w) < count / 2) w.push_back(sum += step);
  return w;
}

// Element 0 lies `skew` elements past a 32-byte boundary, and the blocks of a long window lie on such boundaries.
Doubles AvxBartlettWeights(bool fused, int32_t count, int32_t skew) {
  const auto ramp = [&](int32_t singlesToBoundary) {
    // Up to 18 points, the singles cover the whole half and no block is left.
    if (count <= 18) return Ramp(fused, count, count / 2 - 1, 4);
    return count <= 224 ? Ramp(fused, count, 0, 4) : Ramp(fused, count, singlesToBoundary, 8);
  };
  // Starting from ones gives an odd window's centre its weight, which neither ramp reaches.
  Doubles weights(count, 1);
  // Element 1 starts the ramp. With skew 0, three singles bring the first block to element 4; with
  // skew 3, element 1 is already on a boundary, and yet four singles are taken.
  std::ranges::copy(ramp(4 - (skew + 1) % 4), weights.begin());
  // The other half runs backwards from the last element, so its singles are those that lie between
  // that element and the boundary below it.
  std::ranges::copy(ramp((skew + count - 1) % 4), weights.rbegin());
  return weights;
}

FAMILY_SUITE(AvxWindows, AvxFamilies);

TYPED_TEST(AvxWindows, BlackmanFollowsItsOwnRecurrence) {
  for (const int32_t count : {30, 256, 1026}) {
    const Doubles weights = Windowed(BlackmanWithAlpha<TypeParam>, Doubles(count, 1));
    EXPECT_TRUE(SameBits(weights, AvxBlackmanWeights(Is<TypeParam, Avx2>, count))) << count;
  }
}

TYPED_TEST(AvxWindows, BartlettSumsInTheBlocksOfItsLengthAndAddress) {
  for (const int32_t count : {16, 18, 19, 20, 100, 224, 225, 226, 231, 1000}) {
    for (const int32_t skew : {0, 1, 2, 3}) {
      const GuardedArray data(Doubles(count, 1), skew * sizeof(double));
      ASSERT_EQ(WinBartlettF64InPlace<TypeParam>(data.data(), count), StatusOk);
      EXPECT_TRUE(SameBits(data.Values(), AvxBartlettWeights(Is<TypeParam, Avx2>, count, skew)))
          << count << " at " << skew;
    }
  }
}

}  // namespace
}  // namespace dsp::test
