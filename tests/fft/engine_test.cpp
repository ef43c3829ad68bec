// What the engines of all five families have in common: the kernel tables, the medium transform and the passes.
#include "dsp/fft/common/engine.h"

#include <functional>

#include "dsp/core/alignment.h"
#include "tests/fft/pass_tables.h"
#include "tests/fft/reference.h"
#include "tests/support/families.h"

namespace dsp::test {
namespace {

using enum Direction;

// The heavy test starts one order above this, so moving the limit shifts work between the tests
// without leaving a gap.
constexpr int LastLightOrder = 14;

template <class Family>
const auto& KernelTables() {
  // Discarded branches take no part in deducing the return type, so each family may have a table
  // type of its own. A family without a branch here does not compile.
  if constexpr (Is<Family, Sse2>) return FftKernelTablesC32Sse2;
  if constexpr (Is<Family, Sse3>) return FftKernelTablesC32Sse3;
  if constexpr (Is<Family, Sse41>) return FftKernelTablesC32Sse41;
  if constexpr (Is<Family, Avx>) return FftKernelTablesC32Avx;
  if constexpr (Is<Family, Avx2>) return FftKernelTablesC32Avx2;
}

using Transform = std::function<void(const ComplexF32* src, ComplexF32* dst)>;

// Checks a transform against the reference, and that no placement of its arrays changes a bit. Returns its result.
Samples ExpectTransform(const Transform& transform, const Samples& input, const ExactSamples& expected) {
  Samples result(input.size());
  // This first run, on plain vectors, is the only one measured against the reference. The runs
  // below must repeat its bits, which also holds them to the tolerance.
  transform(input.data(), result.data());
  EXPECT_LE(RelativeError(result, expected), TransformTolerance);
  for (int placement : {EndsAtGuardPage, StartsAtGuardPage, 4, 8, 16}) {
    SCOPED_TRACE(testing::Message() << "placement " << placement);
    const GuardedArray placed(input, placement);
    const GuardedArray<ComplexF32> aligned(input.size(), 0);
    transform(placed.data(), aligned.data());
    EXPECT_TRUE(SameBits(aligned.Values(), result));
    // This has to come before the in-place run, which overwrites the source.
    EXPECT_TRUE(SameBits(placed.Values(), input));

    transform(placed.data(), placed.data());
    EXPECT_TRUE(SameBits(placed.Values(), result));

    const GuardedArray<ComplexF32> dst(input.size(), placement);
    transform(GuardedArray(input, 0).data(), dst.data());
    EXPECT_TRUE(SameBits(dst.Values(), result));
  }
  return result;
}

void ExpectKernels(PlainKernel* plain, ScaledKernel* scaled, int32_t order, Direction direction) {
  SCOPED_TRACE(testing::Message() << "order " << order << ", " << NameOf(direction));
  constexpr float Factor = -0.3f;
  const Samples input = RandomSamples(1 << order, order);
  const Samples result = ExpectTransform(plain, input, ReferenceTransform(input, direction));
  ExpectTransform([=](const ComplexF32* src, ComplexF32* dst) { scaled(src, dst, Factor); }, input,
                  ReferenceTransform(input, direction, Factor));

  // Scaling by 1 must not change the rounding, so the scaled kernel has to give the very bits of
  // the plain one.
  Samples timesOne(input.size());
  scaled(input.data(), timesOne.data(), 1);
  EXPECT_TRUE(SameBits(timesOne, result));
}

// One direction of an engine, without its type.
struct Engine {
  template <class Family, Direction D>
  static Engine Of() {
    return {D, FloatLanes<Family>, FftMediumC32<EngineOf<Family>, D>, FftPassesC32<EngineOf<Family>, D>};
  }

  // The work area, or null where the engine has promised to leave it alone.
  void* WorkFor(const ComplexF32* dst, const GuardedArray<ComplexF32>& work) const {
    // The boundary is one full vector: 16 bytes for 4 lanes, 32 for 8. With a null pointer, an
    // engine that touched the work area after all would fault.
    return IsAligned(dst, lanes * sizeof(float)) ? nullptr : work.data();
  }

  Direction direction;
  int lanes;
  // The pointer types are spelled with Avx but hold the functions of every family, so all engines
  // must keep the same signatures.
  decltype(&FftMediumC32<Avx, Forward>) medium;
  decltype(&FftPassesC32<Avx, Forward>) passes;
};

void ExpectMedium(const Engine& engine, const PassTables& tables) {
  const int32_t length = tables.length;
  SCOPED_TRACE(testing::Message() << length << " points, " << NameOf(engine.direction));
  const Samples input = RandomSamples(length, 1);
  const GuardedArray<ComplexF32> work(length);
  const auto transform = [&](const ComplexF32* src, ComplexF32* dst) {
    // In place, the work area is passed even when the array is aligned. Otherwise it is passed
    // only for a misaligned destination. It is not cleared between runs, so leftovers from one
    // must not show in the next.
    engine.medium(src, dst, length, tables.twiddles.data(), tables.indices.data(),
                  src == dst ? work.data() : engine.WorkFor(dst, work));
  };
  ExpectTransform(transform, input, ReferenceTransform(input, engine.direction));
}

void ExpectPasses(const Engine& engine, const PassTables& tables) {
  const int32_t length = tables.length;
  SCOPED_TRACE(testing::Message() << length << " points, " << NameOf(engine.direction));
  const Samples input = RandomSamples(length, 2);
  const Samples reversed = BitReversed(input);
  const GuardedArray<ComplexF32> work(length);
  const auto transform = [&](int placement, int32_t interleave) {
    // The passes work in place and expect bit-reversed input, so each run takes a new copy of it.
    const GuardedArray data(reversed, placement);
    engine.passes(data.data(), length, tables.twiddles.data(), engine.WorkFor(data.data(), work), interleave);
    return data.Values();
  };

  // Only this interleaved result is compared with the reference, and the split format is then
  // derived from it. Of the other runs, 1 must give the same interleaved bits, while 0, and 2 at
  // the placement tried here, must give the split ones.
  const Samples result = transform(EndsAtGuardPage, 1);
  EXPECT_LE(RelativeError(result, ReferenceTransform(input, engine.direction)), TransformTolerance);
  const Samples split = ToSplit(result, engine.lanes);
  EXPECT_TRUE(SameBits(transform(StartsAtGuardPage, 2), split));
  for (int placement : {4, 16}) {
    EXPECT_TRUE(SameBits(transform(placement, 1), result)) << placement;
    EXPECT_TRUE(SameBits(transform(placement, 0), split)) << placement;
  }
}

template <class Family>
void ForOrders(int32_t first, int32_t last, void (*expect)(const Engine&, const PassTables&)) {
  for (int32_t order = first; order <= last; ++order) {
    // One set of tables serves both directions, so the inverse has to work from the same twiddles
    // as the forward transform.
    const PassTables tables(EngineOf<Family>{}, order);
    expect(Engine::Of<Family, Forward>(), tables);
    expect(Engine::Of<Family, Inverse>(), tables);
  }
}

FAMILY_SUITE(FftEngine, AllFamilies);

TYPED_TEST(FftEngine, KernelsTransformWhereverTheArraysLie) {
  const auto& tables = KernelTables<TypeParam>();
  for (int32_t order = 0; order <= LastKernelOrder<TypeParam>; ++order) {
    ExpectKernels(tables.forward[order], tables.forwardScaled[order], order, Forward);
    ExpectKernels(tables.inverse[order], tables.inverseScaled[order], order, Inverse);
  }
}

TYPED_TEST(FftEngine, MediumTransformsWhereverTheArraysLie) {
  // The lowest orders differ by family: 128 points for the Avx families and 8 for the others. The
  // passes below start at 128 and 32.
  ForOrders<TypeParam>(AvxFamily<TypeParam> ? 7 : 3, LastLightOrder, ExpectMedium);
}

TYPED_TEST(FftEngine, PassesTransformIntoEitherFormat) {
  ForOrders<TypeParam>(AvxFamily<TypeParam> ? 7 : 5, LastLightOrder, ExpectPasses);
}

TYPED_TEST(FftEngine, HeavyOrdersDoTheSame) {
  // For the Avx families 18 is the last order that SplitOf in the four-step test leaves uncut, and
  // for Sse41 it is 17. Sse2 and Sse3 are cut from order 16 on, so for them this goes beyond the
  // uncut orders.
  constexpr int32_t LastOrder = AvxFamily<TypeParam> ? 18 : 17;
  ForOrders<TypeParam>(LastLightOrder + 1, LastOrder, ExpectMedium);
  ForOrders<TypeParam>(LastLightOrder + 1, LastOrder, ExpectPasses);
}

}  // namespace
}  // namespace dsp::test
