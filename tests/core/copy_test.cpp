#include "dsp/core/copy.h"

#include <cstring>

#include "dsp/core/memory.h"
#include "tests/core/bytes.h"
#include "tests/support/families.h"
#include "tests/support/guarded_array.h"

namespace dsp::test {
namespace {

using CopyRoutine = void (*)(const void* src, void* dst, int32_t length);

template <auto& Routine>
void WithoutResult(const void* src, void* dst, int32_t length) {
  Routine(src, dst, length);
}

// Copies within one guarded range of whole pages, and compares with the C library's move.
class Arena {
 public:
  explicit Arena(int32_t size) : original_(RandomBytes(size)), bytes_(original_, StartsAtGuardPage) {}

  testing::AssertionResult Copies(CopyRoutine copy, int32_t from, int32_t to, int32_t length) const {
    constexpr int32_t Margin = 128;
    const int32_t first = std::max(to - Margin, 0);
    const int32_t last = std::min<int32_t>(to + length + Margin, original_.size());
    copy(bytes_.data() + from, bytes_.data() + to, length);
    const bool copied = std::memcmp(bytes_.data() + to, &original_[from], length) == 0;
    std::memcpy(bytes_.data() + to, &original_[to], length);
    if (copied && std::memcmp(bytes_.data() + first, &original_[first], last - first) == 0) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << length << " bytes from " << from << " to " << to
                                       << (copied ? " spill over" : " arrive wrong");
  }

 private:
  Bytes original_;
  GuardedArray<std::byte> bytes_;
};

constexpr int32_t Page = 4096;

// Every length up to two of the largest blocks and a head, with all their remainders.
const std::vector<int32_t> ShortLengths = Sequence(1, 290);

void ExpectCopiesAtEveryAlignment(CopyRoutine copy) {
  const Arena arena(2 * Page);
  for (int32_t length : ShortLengths) {
    for (int32_t from = 0; from < 16; ++from) {
      for (int32_t to = Page; to < Page + 32; ++to) ASSERT_TRUE(arena.Copies(copy, from, to, length));
    }
    // The source ends at a guard page; then it runs just ahead of the destination within the page.
    for (int32_t to = 0; to < 16; ++to) ASSERT_TRUE(arena.Copies(copy, 2 * Page - length, to, length));
    ASSERT_TRUE(arena.Copies(copy, Page + 32, 0, length));
  }
}

void ExpectLongCopies(CopyRoutine copy) {
  constexpr int32_t Half = 33 * Page;
  const Arena arena(2 * Half);
  for (int32_t length : {32767, 32768, 32769, 32770, 131072 + 93}) {
    for (int32_t from : {0, 1, 2, 3, 4, 8, 12, 16}) {
      for (int32_t to : {0, 1, 2, 3}) ASSERT_TRUE(arena.Copies(copy, from, Half + to, length));
    }
  }
}

void ExpectOverlappingMoves(CopyRoutine move, const std::vector<int32_t>& lengths, const std::vector<int32_t>& starts) {
  const Arena arena(9 * Page);
  for (int32_t length : lengths) {
    for (int32_t distance : {0, 1, 2, 4, 8, 15, 16, 17, 32, 63, 64, 100}) {
      for (int32_t start : starts) {
        ASSERT_TRUE(arena.Copies(move, start, start + distance, length));
        ASSERT_TRUE(arena.Copies(move, start + distance, start, length));
      }
    }
  }
}

FAMILY_SUITE(ByteCopy, AllFamilies);

TYPED_TEST(ByteCopy, WritesExactlyItsRangeAtEveryLengthAndAlignment) {
  ExpectCopiesAtEveryAlignment(WithoutResult<CopyBytesChecked<TypeParam>>);
}

TYPED_TEST(ByteCopy, CopiesLongRanges) { ExpectLongCopies(WithoutResult<CopyBytesChecked<TypeParam>>); }

FAMILY_SUITE(SseCopy, SseFamilies);

TYPED_TEST(SseCopy, StreamsWholeStretchesAndARest) {
  const ProcessorWithCache processor(Cache512KiB);
  constexpr int32_t Half = 1 * MiB + 2 * Page;
  const Arena arena(2 * Half);
  for (int32_t length : {1 * MiB, 1 * MiB + 31, 1 * MiB + 1000}) {
    for (int32_t to : {0, 5}) {
      for (int32_t from : {Half, 2 * Half - length}) {
        ASSERT_TRUE(arena.Copies(WithoutResult<CopyBytes<TypeParam>>, from, to, length));
      }
    }
  }
}

FAMILY_SUITE(ByteMove, AllFamilies);

TYPED_TEST(ByteMove, OverlapsInBothDirectionsAtEveryLengthAndAlignment) {
  ExpectOverlappingMoves(MoveBytes<TypeParam>, ShortLengths, Sequence(0, 31));
}

TYPED_TEST(ByteMove, OverlapsInLongRanges) {
  ExpectOverlappingMoves(MoveBytes<TypeParam>, {32767, 32768, 32771}, Sequence(0, 3));
}

TYPED_TEST(ByteMove, ReadsNothingPastItsSource) {
  const Arena arena(Page);
  for (int32_t length : ShortLengths) {
    for (int32_t to = 0; to < 16; ++to) ASSERT_TRUE(arena.Copies(MoveBytes<TypeParam>, Page - length, to, length));
  }
}

FAMILY_SUITE(SseMove, SseFamilies);

TYPED_TEST(SseMove, OntoItselfTouchesNothing) {
  const GuardedArray<std::byte> empty(0);  // faults if it is touched
  MoveBytes<TypeParam>(empty.data(), empty.data(), 100);
}

TEST(StringCopy, AlsoCopiesLengthsShorterThanItsHead) { ExpectCopiesAtEveryAlignment(WithoutResult<CopyBytesLong>); }

}  // namespace
}  // namespace dsp::test
