/*
 * Checks the copy, move, zero and set routines in each family: that counts mean elements, and that
 * null pointers are reported before bad counts and bad counts before memory is touched. For the
 * AVX families it also copies more than 2 GiB, using arrays whose middle is one small file mapped
 * repeatedly, so that the test needs little real memory.
 */
#include "dsp/core/memory.h"

#include <algorithm>
#include <memory>

#ifdef __x86_64__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "tests/support/families.h"
#include "tests/support/guarded_array.h"
#include "tests/support/signals.h"

namespace dsp::test {
namespace {

FAMILY_SUITE(Memory, AllFamilies);

TYPED_TEST(Memory, CountsInElements) {
  constexpr int32_t Count = 37;
  const Samples x = RandomSamples(Count, 1);
  const GuardedArray<ComplexF32> samples(Count);
  EXPECT_EQ(CopyC32<TypeParam>(x.data(), samples.data(), Count), StatusOk);
  EXPECT_TRUE(SameBits(samples.Values(), x));

  Samples shifted = x;
  std::shift_right(shifted.begin(), shifted.end(), 1);
  // The ranges overlap, with the destination one sample ahead. A plain forward copy would smear
  // the first sample over the rest.
  EXPECT_EQ(MoveC32<TypeParam>(samples.data(), samples.data() + 1, Count - 1), StatusOk);
  EXPECT_TRUE(SameBits(samples.Values(), shifted));

  EXPECT_EQ(ZeroC32<TypeParam>(samples.data(), Count), StatusOk);
  EXPECT_TRUE(SameBits(samples.Values(), Samples(Count)));

  const GuardedArray<float> floats(Count);
  EXPECT_EQ(ZeroF32<TypeParam>(floats.data(), Count), StatusOk);
  EXPECT_TRUE(SameBits(floats.Values(), std::vector<float>(Count)));

  constexpr uint32_t SignallingNan = 0x7F812345;  // would change on a way through the x87 stack
  const GuardedArray<uint32_t> words(Count);
  EXPECT_EQ(SetU32<TypeParam>(SignallingNan, words.data(), Count), StatusOk);
  EXPECT_EQ(words.Values(), std::vector<uint32_t>(Count, SignallingNan));
}

TYPED_TEST(Memory, TestsPointersBeforeTheCount) {
  ComplexF32 sample = {};
  for (auto* copy : {CopyC32<TypeParam>, MoveC32<TypeParam>}) {
    // The count of 0 is itself an error, so getting StatusNullPointer shows which test comes
    // first.
    EXPECT_EQ(copy(nullptr, &sample, 0), StatusNullPointer);
    EXPECT_EQ(copy(&sample, nullptr, 0), StatusNullPointer);
  }
  EXPECT_EQ(CopyBytesChecked<TypeParam>(nullptr, &sample, 0), StatusNullPointer);
  EXPECT_EQ(CopyBytesChecked<TypeParam>(&sample, nullptr, 0), StatusNullPointer);
  EXPECT_EQ(ZeroC32<TypeParam>(nullptr, 0), StatusNullPointer);
  EXPECT_EQ(ZeroF32<TypeParam>(nullptr, 0), StatusNullPointer);
  EXPECT_EQ(SetU32<TypeParam>(1, nullptr, 0), StatusNullPointer);
}

TYPED_TEST(Memory, RefusesByteLengthsThatAreNoPositiveInt32) {
  const GuardedArray<ComplexF32> samples(0);  // these fault if they are touched
  const GuardedArray<float> floats(0);
  const GuardedArray<uint32_t> words(0);
  // At 8 bytes a sample, 1 << 28 gives 2^31 bytes, one more than INT32_MAX. (1 << 29) + 1 gives
  // 2^32 + 8, which would wrap to a harmless-looking 8 in 32 bits.
  for (int32_t count : {0, -1, INT32_MIN, 1 << 28, (1 << 29) + 1}) {
    // The AVX families accept a copy of 2^31 bytes or more, so only counts that are not positive
    // are tried on them.
    if (SseFamily<TypeParam> || count <= 0) {
      EXPECT_EQ(CopyC32<TypeParam>(samples.data(), samples.data(), count), StatusBadLength);
    }
    EXPECT_EQ(MoveC32<TypeParam>(samples.data(), samples.data(), count), StatusBadLength);
    EXPECT_EQ(ZeroC32<TypeParam>(samples.data(), count), StatusBadLength);
  }
  // Elements of 4 bytes double the limits: (1 << 30) + 1 of them would wrap to 4 bytes.
  for (int32_t count : {0, -1, INT32_MIN, 1 << 29, (1 << 30) + 1}) {
    EXPECT_EQ(ZeroF32<TypeParam>(floats.data(), count), StatusBadLength);
    EXPECT_EQ(SetU32<TypeParam>(1, words.data(), count), StatusBadLength);
  }
  for (int32_t length : {0, -1}) {
    EXPECT_EQ(CopyBytesChecked<TypeParam>(floats.data(), words.data(), length), StatusBadLength);
  }
}

#ifdef __x86_64__
// A huge array that costs little memory: its two ends are its own, and the rest is one stretch mapped over and over.
std::shared_ptr<ComplexF32[]> HollowArray(size_t count) {
  constexpr size_t Stretch = 1 << 20;
  const size_t bytes = count * sizeof(ComplexF32);
  auto* start = static_cast<std::byte*>(
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
  const int file = memfd_create("stretch", 0);
  if (start == MAP_FAILED || ftruncate(file, Stretch) != 0) throw std::bad_alloc();
  // The first stretch and at least the last one stay private. For 2^31 + 48 bytes the last window
  // starts at 2046 MiB, which leaves 1 MiB and 48 bytes at the end.
  for (size_t at = Stretch; at + 2 * Stretch <= bytes; at += Stretch) {
    // MAP_FIXED replaces the anonymous pages in place, and MAP_SHARED makes the windows show the
    // same memory. What is written in the middle therefore cannot be checked, only the ends.
    EXPECT_EQ(mmap(start + at, Stretch, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED | MAP_POPULATE, file, 0),
              start + at);
  }
  // The mappings keep the file alive without its descriptor.
  close(file);
  return {reinterpret_cast<ComplexF32*>(start), [=](void* mapping) { munmap(mapping, bytes); }};
}

FAMILY_SUITE(AvxMemory, AvxFamilies);

TYPED_TEST(AvxMemory, HeavyCopyOfMoreThanTwoGibibytesGoesInPieces) {
  // This is 2^31 + 40 bytes, so the 256 marked bytes at the end begin 216 bytes before the 2^31
  // boundary.
  constexpr int32_t Count = (1 << 28) + 5;
  constexpr int32_t Marked = 32;  // the last marks straddle the end of the first piece
  const auto src = HollowArray(Count + 1);
  const auto dst = HollowArray(Count + 1);
  const Samples first = RandomSamples(Marked, 1);
  const Samples last = RandomSamples(Marked, 2);
  std::ranges::copy(first, &src[0]);
  std::ranges::copy(last, &src[Count - Marked]);
  // A copy that ran one sample too far would carry this into the last element of dst, which is
  // still zero from mmap.
  src[Count] = {1, 1};

  EXPECT_EQ(CopyC32<TypeParam>(src.get(), dst.get(), Count), StatusOk);
  EXPECT_TRUE(SameBits(Samples(&dst[0], &dst[Marked]), first));
  EXPECT_TRUE(SameBits(Samples(&dst[Count - Marked], &dst[Count]), last));
  EXPECT_EQ(dst[Count].re, 0);
}
#endif

}  // namespace
}  // namespace dsp::test
