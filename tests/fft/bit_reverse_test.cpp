/*
 * Checks the bit reversal routines, and the tables that steer them, against a reversal worked out
 * one bit at a time. Table builders are compared with words written out here, and their output
 * then goes to the routines as plain vectors. Each routine moves distinct words between guarded
 * arrays at several placements, and the result must match bit for bit. The signature of a routine
 * decides whether it is checked in place or from source to destination, so both kinds can share
 * one variadic helper.
 */
#include "dsp/fft/common/bit_reverse.h"

#include <random>

#include "dsp/fft/common/bit_reverse_tables.h"
#include "tests/support/guarded_array.h"
#include "tests/support/signals.h"

namespace dsp::test {
namespace {

using Words = std::vector<int32_t>;

// Source and destination: each alignment that has its own moves, and each array alone off its boundary.
constexpr std::pair<int, int> Placements[] = {
    {EndsAtGuardPage, EndsAtGuardPage}, {StartsAtGuardPage, StartsAtGuardPage}, {0, 8}, {8, 0}, {4, 4}, {2, 1}};

// Takes the bits from the lowest up and shifts each in from the right, so the first one taken ends
// highest: 5 (0101) over 4 bits gives 1010, which is 10. A width of 0 gives 0.
int32_t BitByBit(int32_t value, int32_t bits) {
  int32_t reversed = 0;
  for (int32_t bit = 0; bit < bits; ++bit) reversed = reversed << 1 | (value >> bit & 1);
  return reversed;
}

template <class Table, class... Shape>
Words Built(Shape... shape) {
  const GuardedArray<int32_t> words(Table::Words(shape...));
  Table::Build(shape..., words.data());
  return words.Values();
}

// An array and its bit reversal. No two words are alike, and read as floats, or as doubles, they are signalling NaNs,
// which a move through the x87 stack would change.
struct Reversal {
  Reversal(int32_t order, size_t elementBytes, bool ofDoubles) {
    const size_t wordsPerElement = elementBytes / sizeof(int32_t);
    // As the high word of a double, 0x7F800001 would belong to a finite number, hence the second
    // start. Counting up must not reach the quiet bit, 2^19 above 0x7FF00000: the longest input of
    // doubles, order 16 with 4 words an element, spans 2^18 words.
    const int32_t firstNaN = ofDoubles ? 0x7FF00001 : 0x7F800001;
    for (int32_t i = 0; i < 1 << order; ++i) {
      const int32_t from = BitByBit(i, order);
      for (size_t word = 0; word < wordsPerElement; ++word) {
        input.push_back(firstNaN + i * wordsPerElement + word);
        expected.push_back(firstNaN + from * wordsPerElement + word);
      }
    }
  }
  Words input;
  Words expected;
};

template <class T>
Reversal ReversalOf(int32_t order) {
  // The size alone cannot decide this, since double and ComplexF32 both take 8 bytes.
  return {order, sizeof(T), std::is_same_v<T, double> || std::is_same_v<T, ComplexF64>};
}

template <class T>
void ExpectReversal(void (&inPlace)(T*, int32_t, const int32_t*), int32_t order, const Words& tableWords) {
  const Reversal reversal = ReversalOf<T>(order);
  const GuardedArray table(tableWords);
  for (const auto& placements : Placements) {
    const GuardedArray data(reversal.input, placements.second);
    // The call overwrites its array, so each placement starts from a fresh copy of the input.
    inPlace(reinterpret_cast<T*>(data.data()), 1 << order, table.data());
    EXPECT_TRUE(SameBits(data.Values(), reversal.expected))
        << "order " << order << ", " << sizeof(T) << "-byte elements at " << placements.second;
  }
}

template <class T>
void ExpectReversal(void (&outOfPlace)(const T*, T*, int32_t, const int32_t*), int32_t order, const Words& tableWords) {
  const Reversal reversal = ReversalOf<T>(order);
  const GuardedArray table(tableWords);
  for (const auto& [srcPlacement, dstPlacement] : Placements) {
    const GuardedArray src(reversal.input, srcPlacement);
    const GuardedArray<int32_t> dst(src.size(), dstPlacement);
    outOfPlace(reinterpret_cast<const T*>(src.data()), reinterpret_cast<T*>(dst.data()), 1 << order, table.data());
    EXPECT_TRUE(SameBits(dst.Values(), reversal.expected) && SameBits(src.Values(), reversal.input))
        << "order " << order << ", " << sizeof(T) << "-byte elements from " << srcPlacement << " to " << dstPlacement;
  }
}

void ExpectReversals(int32_t order, const Words& table, auto&... routines) {
  (ExpectReversal(routines, order, table), ...);
}

void ExpectTileReversals(int32_t order, const Words& list) {
  // Below these orders the routines get an empty list, so they must manage without one. The second
  // group starts an order later than the first.
  ExpectReversals(order, order >= 2 ? list : Words{}, BitReverseTileU32, BitReverseTileU64, BitReverseTileF32,
                  BitReverseTileF64, BitReverseTileC32, BitReverseTileC64);
  ExpectReversals(order, order >= 3 ? list : Words{}, BitReverseTileOutOfPlaceU32, BitReverseTileOutOfPlaceU64,
                  BitReverseTileOutF32);
}

TEST(ReverseBits, ReversesAFieldOfAnyWidthAndDropsTheBitsAboveIt) {
  std::minstd_rand random(1);
  for (int32_t bits = 0; bits <= 31; ++bits) {
    for (int trial = 0; trial < 20; ++trial) {
      const auto value = static_cast<int32_t>(random());
      EXPECT_EQ(ReverseBits(value, bits), BitByBit(value, bits)) << bits << " bits of " << value;
    }
  }
}

TEST(BitReverseTables, HoldTheWordsOfTheirLayouts) {
  EXPECT_EQ(Built<BitRevPartnerTable>(3), Words{});
  EXPECT_EQ(Built<BitRevPartnerTable>(4), Words{0});
  // Entry i is i reversed over order - 1 bits: over 6 bits, 1 becomes 32 and 3 becomes 48.
  EXPECT_EQ(Built<BitRevPartnerTable>(7), (Words{0, 32, 16, 48, 8, 40, 24, 56}));
  EXPECT_EQ(Built<BitRevSwapList>(2), (Words{0, 0}));
  EXPECT_EQ(Built<BitRevSwapList>(3), (Words{0, 4, 0}));
  // Entries are 4·m, with m reversed over order - 2 bits. Pairs that trade places come first (m =
  // 1 and 2 give 4, 8), then the entries that are their own reversal, beginning with 0, and a
  // closing 0.
  EXPECT_EQ(Built<BitRevSwapList>(4), (Words{4, 8, 0, 12, 0}));
  EXPECT_EQ(Built<BitRevTileTable>(12, 6), Words{0});
  // The 13 - 2·5 = 3 middle bits give 8 entries, each a reversed index times 2^5: entry 1 is 4·32
  // = 128.
  EXPECT_EQ(Built<BitRevTileTable>(13, 5), (Words{0, 128, 64, 192, 32, 160, 96, 224}));

  const Words largest = Built<BitRevTileTable>(30, 6);
  ASSERT_EQ(largest.size(), 1u << 18);
  EXPECT_EQ(largest[1], 1 << 23);
  EXPECT_EQ(largest.back(), (1 << 24) - 64);
}

TEST(BitReversal, ByPartnerTable) {
  for (int32_t order = 3; order <= 9; ++order) {
    const Words table = Built<BitRevPartnerTable>(order);
    ExpectReversals(order, table, BitReverseInPlaceF32, BitReverseInPlaceF64, BitReverseInPlaceC32,
                    BitReverseInPlaceC64, BitReverseF32, BitReverseF64, BitReverseC32, BitReverseC64);
  }
}

TEST(BitReversal, ByPartnerTableWhenLongEnoughToGather) {
  ExpectReversals(16, Built<BitRevPartnerTable>(16), BitReverseC32, BitReverseC64);
  ExpectReversals(17, Built<BitRevPartnerTable>(17), BitReverseF32);
}

TEST(BitReversal, BySwapList) {
  for (int32_t order : {0, 1}) ExpectTileReversals(order, {});
  for (int32_t order : {2, 3, 4, 5, 10, 12}) ExpectTileReversals(order, Built<BitRevSwapList>(order));
}

TEST(BitReversal, BySwapListInAnyOrder) {
  // The 16 values of m form six pairs and four self-reversed entries. Here the pairs are shuffled
  // and some are turned round, such as 48 before 12, but 0 still comes first among 0, 60, 24, 36.
  ExpectTileReversals(6, {48, 12, 32, 4, 8, 16, 44, 52, 56, 28, 20, 40, 0, 60, 24, 36, 0});
}

}  // namespace
}  // namespace dsp::test
