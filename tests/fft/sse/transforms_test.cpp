// Every routine must round exactly as one scalar model does, which makes them all agree with each other bit for bit.
#include <algorithm>
#include <bit>

#include "dsp/fft/sse/separate_arrays.h"
#include "dsp/fft/sse/sub_pair.h"
#include "tests/fft/model.h"
#include "tests/fft/pass_tables.h"

namespace dsp::test::model {
namespace {

using enum Direction;

// ---- The model

void Radix4Stage(Samples& x, int span, Direction direction) {
  for (int k = 0; k < span; ++k) {
    const ComplexF32 w1 = RootOfUnity(k, 4 * span);
    const ComplexF32 w2 = RootOfUnity(2 * k, 4 * span);
    const ComplexF32 w3 = RootOfUnity(3 * k, 4 * span);
    for (size_t group = 0; group < x.size(); group += 4 * span) {
      ComplexF32* legs = &x[group + k];
      const auto leg = [&](int quarter, ComplexF32 w) { return Times(legs[quarter * span], w, direction); };
      // Bit-reversed input puts residue class 2 in the second quarter and class 1 in the third, so
      // the second quarter takes w2 and the third takes w1. The butterfly wants the classes in
      // natural order and returns its results in that order too.
      const auto y = Butterfly({legs[0], leg(2, w1), leg(1, w2), leg(3, w3)}, direction);
      for (int quarter = 0; quarter < 4; ++quarter) legs[quarter * span] = y[quarter];
    }
  }
}

void Radix2Stage(Samples& x, int span, Direction direction) {
  constexpr float Diagonal = std::bit_cast<float>(0x3F3504F4);
  constexpr ComplexF32 BuiltInRoots[] = {{1, 0}, {Diagonal, -Diagonal}, {0, -1}, {-Diagonal, -Diagonal}};
  for (size_t group = 0; group < x.size(); group += 2 * span) {
    for (int k = 0; k < span; ++k) {
      ComplexF32* legs = &x[group + k];
      // Span 4 takes its factors from the constants above and not from RootOfUnity, because a
      // factor that differs in its last bit can change the rounding of the products.
      const ComplexF32 odd = Times(legs[span], span == 4 ? BuiltInRoots[k] : RootOfUnity(k, 2 * span), direction);
      legs[span] = legs[0] - odd;
      legs[0] = legs[0] + odd;
    }
  }
}

// Needs at least 4 points. For an odd order, the one radix-2 stage comes second with radix2First
// and last without it: 128 points use spans 1, 4, 8, 32 or spans 1, 4, 16, 64. For an even order,
// the flag makes no difference.
Samples Transform(const Samples& input, Direction direction, bool radix2First) {
  Samples x = BitReversed(input);
  const int length = x.size();
  Radix4Stage(x, 1, direction);
  int span = 4;
  if (radix2First && std::countr_zero(x.size()) % 2 == 1) {
    Radix2Stage(x, span, direction);
    span *= 2;
  }
  for (; 4 * span <= length; span *= 4) Radix4Stage(x, span, direction);
  // The loop ends with span at length or at length / 2, and only the latter leaves a stage to do.
  if (span < length) Radix2Stage(x, span, direction);
  return x;
}

// ---- Fixtures

// Leaves only the index words `step`, 2·step, and so on. The others point far outside any array.
void KeepIndexWords(const PassTables& tables, size_t step) {
  // Word 0 is spoilt even for step 1, so a routine given these tables must not depend on it. The
  // writes reach the caller's tables although the reference is const, so a test that also needs
  // the full list has to build a second set.
  for (size_t i = 0; i < tables.indices.size(); ++i) {
    if (i == 0 || i % step != 0) tables.indices.data()[i] = 1 << 28;
  }
}

// The bytes by which two arrays start past a cache line.
struct Placement {
  int first;
  int second;
};
// At most one of the two arrays is off the cache line at a time.
constexpr Placement Placements[] = {{0, 0}, {4, 0}, {0, 8}};

struct SeparateArrays {
  SeparateArrays(const Samples& samples, Placement placement)
      : re(samples.size(), placement.first), im(samples.size(), placement.second) {
    for (size_t i = 0; i < samples.size(); ++i) {
      re.data()[i] = samples[i].re;
      im.data()[i] = samples[i].im;
    }
  }

  Samples Values() const {
    Samples samples(re.size());
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = {re.data()[i], im.data()[i]};
    return samples;
  }

  GuardedArray<float> re;
  GuardedArray<float> im;
};

float* Floats(ComplexF32* points) { return reinterpret_cast<float*>(points); }

template <class EngineType, Direction D>
struct Variant {
  using Engine = EngineType;
  static constexpr Direction Sign = D;

  // Sse2 runs the radix-2 stage of an odd order early and Sse3 runs it last, so the expected
  // rounding depends on the engine.
  static Samples Expected(const Samples& x) { return Transform(x, D, Is<Engine, Sse2>); }
};

struct VariantNames {
  template <class V>
  static std::string GetName(int /*index*/) {
    return std::string(Is<typename V::Engine, Sse2> ? "Sse2" : "Sse3") + (V::Sign == Forward ? "Forward" : "Inverse");
  }
};

// Both parities of the shortest lengths, and both sides of every length at which a walk or the blocking changes.
constexpr int Orders[] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15};
constexpr int Radix16WalkOrder = 14;

// ---- Tables

TEST(SseTables, HoldOneSegmentPerPassInTheOrderOfThePasses) {
  // Each group of four neighbouring k holds its powers one after the other, each as four real
  // parts followed by four imaginary parts. A radix-4 pass of span 4 thus takes 3 · 4 · 2 = 24
  // floats, and order 6 takes 24 + 96 = 120.
  const auto segments = [](std::initializer_list<std::pair<int, int>> spansAndRadices) {
    Samples factors;
    for (const auto& [span, radix] : spansAndRadices) {
      for (int block = 0; block < span; block += 4) {
        for (int power = 1; power < radix; ++power) {
          for (int k = block; k < block + 4; ++k) factors.push_back(RootOfUnity(power * k, radix * span));
        }
      }
    }
    Samples blocks = ToSplit(factors, 4);
    return std::vector(Floats(blocks.data()), Floats(blocks.data() + blocks.size()));
  };
  EXPECT_TRUE(SameBits(PassTables(Sse2{}, 6).twiddles.Values(), segments({{4, 4}, {16, 4}})));
  EXPECT_TRUE(SameBits(PassTables(Sse3{}, 6).twiddles.Values(), segments({{4, 4}, {16, 4}})));
  // The Sse2 table for 128 points starts at span 8, since the stages of spans 1 and 4 have no
  // segment in it.
  EXPECT_TRUE(SameBits(PassTables(Sse2{}, 7).twiddles.Values(), segments({{8, 4}, {32, 4}})));
  EXPECT_TRUE(SameBits(PassTables(Sse3{}, 7).twiddles.Values(), segments({{4, 4}, {16, 4}, {64, 2}})));
}

TEST(SseTables, ListTheDoubledReversalsAndAnEndMark) {
  // 32 points have 32 / 4 = 8 entries, the 3-bit reversals times two: 1 becomes 4, then 8.
  const std::vector<int32_t> expected = {0, 8, 4, 12, 2, 10, 6, 14, 0};
  EXPECT_EQ(PassTables(Sse2{}, 5).indices.Values(), expected);
  EXPECT_EQ(PassTables(Sse3{}, 5).indices.Values(), expected);
}

// ---- The medium transforms and the passes

template <class V>
class SseTransforms : public testing::Test {};
using Variants =
    testing::Types<Variant<Sse2, Forward>, Variant<Sse2, Inverse>, Variant<Sse3, Forward>, Variant<Sse3, Inverse>>;
TYPED_TEST_SUITE(SseTransforms, Variants, VariantNames);

TYPED_TEST(SseTransforms, RoundLikeTheModelInEveryLayout) {
  using Engine = typename TypeParam::Engine;
  constexpr Direction D = TypeParam::Sign;
  for (int order : Orders) {
    const int32_t length = 1 << order;
    const Samples x = RandomSamples(length, order);
    const Samples reversed = BitReversed(x);
    const Samples expected = TypeParam::Expected(x);
    const PassTables tables(Engine{}, order);
    const float* twiddles = tables.twiddles.data();
    const int32_t* indices = tables.indices.data();
    const GuardedArray<ComplexF32> work(length);
    // Sse3 has to manage with every fourth index word and Sse2 with every second, except at order
    // 14, where Sse2 keeps all but word 0.
    KeepIndexWords(tables, Is<Engine, Sse3> ? 4 : order == Radix16WalkOrder ? 1 : 2);

    for (Placement placement : Placements) {
      SCOPED_TRACE(testing::Message() << "order " << order << " at " << placement.first << ", " << placement.second);
      const GuardedArray<ComplexF32> dst(length, placement.second);
      FftMediumC32<Engine, D>(GuardedArray(x, placement.first).data(), dst.data(), length, twiddles, indices,
                              work.data());
      EXPECT_TRUE(SameBits(dst.Values(), expected));

      // Each output overlaps the other input.
      const SeparateArrays parts(x, placement);
      FftMediumReIm<Engine, D>(parts.re.data(), parts.im.data(), parts.im.data(), parts.re.data(), length, twiddles,
                               indices, work.data());
      // The real results went to the array of the imaginary inputs and the imaginary results to
      // the other, so the swap restores the places that Values() reads.
      std::swap_ranges(parts.re.data(), parts.re.data() + length, parts.im.data());
      EXPECT_TRUE(SameBits(parts.Values(), expected));
      if (length < 32) continue;

      // The passes work in place on input that is already bit-reversed, while the medium
      // transforms above start from natural order.
      const GuardedArray data(reversed, placement.first);
      FftPassesC32<Engine, D>(data.data(), length, twiddles, work.data(), 1);
      EXPECT_TRUE(SameBits(data.Values(), expected));

      const SeparateArrays reversedParts(reversed, placement);
      FftPassesReIm<Engine, D>(reversedParts.re.data(), reversedParts.im.data(), length, twiddles, work.data());
      EXPECT_TRUE(SameBits(reversedParts.Values(), expected));
    }
  }
}

TYPED_TEST(SseTransforms, NeedNoTablesOrWorkAreaForEightPoints) {
  using Engine = typename TypeParam::Engine;
  Samples data = RandomSamples(8, 1);
  const Samples expected = TypeParam::Expected(data);
  // Copies the samples before the in-place call below overwrites them.
  const SeparateArrays parts(data, {0, 0});
  // With null for both tables and the work area, an access to one of them would fault.
  FftMediumC32<Engine, TypeParam::Sign>(data.data(), data.data(), 8, nullptr, nullptr, nullptr);
  EXPECT_TRUE(SameBits(data, expected));
  FftMediumReIm<Engine, TypeParam::Sign>(parts.re.data(), parts.im.data(), parts.re.data(), parts.im.data(), 8, nullptr,
                                         nullptr, nullptr);
  EXPECT_TRUE(SameBits(parts.Values(), expected));
}

TEST(Sse2InverseTransform, NeedsNoIndexTableOrWorkAreaForSixteenPoints) {
  Samples data = RandomSamples(16, 1);
  const Samples expected = Transform(data, Inverse, true);
  // The temporary tables live until the end of this full expression, so the pointer stays valid
  // for the whole call.
  FftInvMediumC32Sse2(data.data(), data.data(), 16, PassTables(Sse2{}, 4).twiddles.data(), nullptr, nullptr);
  EXPECT_TRUE(SameBits(data, expected));
}

// ---- Sub-pairs and their combination

template <class V>
class SubPairs : public testing::Test {};
using Sse3Variants = testing::Types<Variant<Sse3, Forward>, Variant<Sse3, Inverse>>;
TYPED_TEST_SUITE(SubPairs, Sse3Variants, VariantNames);

// The transforms of the four residue classes, one after the other in the split format.
Samples ResidueTransforms(const Samples& x, Direction direction) {
  Samples all;
  for (int residue = 0; residue < 4; ++residue) {
    Samples points;
    for (size_t i = residue; i < x.size(); i += 4) points.push_back(x[i]);
    // The Sse3 engine runs its radix-2 stage last, hence false.
    points = Transform(points, direction, false);
    all.insert(all.end(), points.begin(), points.end());
  }
  return ToSplit(all, 4);
}

TYPED_TEST(SubPairs, TransformTwoResidueClassesToACall) {
  constexpr Direction D = TypeParam::Sign;
  for (int order : {5, 6, 10, 11, 12, 13}) {
    const int32_t length = 1 << order;
    const Samples x = RandomSamples(4 * length, order);
    const Samples expected = ResidueTransforms(x, D);
    const GuardedArray<ComplexF32> work(2 * length);
    const PassTables tables(Sse3{}, order);
    // A second set, because spoiling the odd words of the first would take them from the
    // interleaved calls, which get the full list.
    const PassTables evenWords(Sse3{}, order);
    const float* twiddles = tables.twiddles.data();
    KeepIndexWords(evenWords, 2);

    for (Placement placement : Placements) {
      SCOPED_TRACE(testing::Message() << "order " << order << " at " << placement.first << ", " << placement.second);
      const GuardedArray src(x, placement.first);
      const GuardedArray<ComplexF32> dst(4 * length, placement.second);
      const SeparateArrays parts(x, placement);
      const GuardedArray<ComplexF32> dstOfParts(4 * length);
      // One call transforms classes residue and residue + 1 and writes 2 · length points, so
      // residue 2 starts at point 2 · length and the two calls fill the destination without
      // overlap.
      for (int residue : {0, 2}) {
        // The work area is withheld when the destination starts on a cache line and given when it
        // does not.
        FftSubPairC32<Sse3, D>(src.data() + residue, Floats(dst.data() + residue * length), length, twiddles,
                               tables.indices.data(), placement.second == 0 ? nullptr : work.data());
        FftSubPairReIm<Sse3, D>(parts.re.data() + residue, parts.im.data() + residue,
                                Floats(dstOfParts.data() + residue * length), length, twiddles,
                                evenWords.indices.data());
      }
      EXPECT_TRUE(SameBits(dst.Values(), expected));
      EXPECT_TRUE(SameBits(dstOfParts.Values(), expected));

      Samples firstHalfReplaced = x;
      std::copy_n(expected.begin(), 2 * length, firstHalfReplaced.begin());
      // Comes last, because it overwrites its own source. The two classes are spread over all 4 ·
      // length points, but only the first 2 · length may change.
      FftSubPairC32<Sse3, D>(src.data(), Floats(src.data()), length, twiddles, tables.indices.data(), work.data());
      EXPECT_TRUE(SameBits(src.Values(), firstHalfReplaced));
    }
  }
}

TYPED_TEST(SubPairs, CombineIntoTheWholeTransformStripByStrip) {
  constexpr Direction D = TypeParam::Sign;
  constexpr int32_t Length = 32;
  const Samples x = RandomSamples(4 * Length, 1);
  const ExactSamples expected = ReferenceTransform(x, D);
  const GuardedArray src(ResidueTransforms(x, D));

  for (Placement placement : Placements) {
    const GuardedArray<ComplexF32> dst(x.size(), placement.first);
    const SeparateArrays parts(x, placement);
    // The strips run out of order, so neither may depend on the other. Each starts at a multiple
    // of 4, since the split source comes in blocks of four points, and each gets a segment with
    // the factors of its own range only.
    for (const auto& [first, count] : {std::pair{4, Length - 4}, std::pair{0, 4}}) {
      const GuardedArray<float> segment(Radix4SegmentFloats(count));
      WriteRadix4Blocks(segment.data(), 4, first, count, 4 * Length);
      const float* strip = Floats(src.data() + first);
      FftCombine4C32<Sse3, D>(strip, dst.data() + first, Length, count, segment.data());
      FftCombine4ReIm<Sse3, D>(strip, parts.re.data() + first, parts.im.data() + first, Length, count, segment.data());
    }
    EXPECT_LT(RelativeError(dst.Values(), expected), TransformTolerance);
    // Interleaved and separate outputs have to agree in every bit, so the accuracy check above
    // covers both.
    EXPECT_TRUE(SameBits(parts.Values(), dst.Values()));
  }
}

}  // namespace
}  // namespace dsp::test::model
