// The tables that drive the bit reversals. Each is an array of int32 words in the caller's storage, and each type here
// measures, builds and reads one of them. They serve every family and every element width.
//
// An array has N = 2^order elements, the order at most 30. rev(x) is the bit field x read backwards.
#pragma once

#include "dsp/core/types.h"

namespace dsp {

/// The lowest `bits` bits of `value`, 0 to 31 of them, in reverse order.
DSP_INLINE constexpr int32_t ReverseBits(int32_t value, int32_t bits) {
  uint32_t word = __builtin_bswap32(value);
  word = (word & 0x0F0F0F0F) << 4 | (word >> 4 & 0x0F0F0F0F);
  word = (word & 0x33333333) << 2 | (word >> 2 & 0x33333333);
  word = (word & 0x55555555) << 1 | (word >> 1 & 0x55555555);
  return static_cast<int32_t>(word >> 1 >> (31 - bits));  // in two steps, since a shift by 32 is undefined
}

/// Pairs off the 4 × 4 blocks of an array. A block is four neighbours in each quarter, and the reversal moves it whole:
///
///                   2 bits        order − 4 bits   2 bits
///     an index    | row         | block          | column   |
///     moves to    | rev(column) | rev(block)     | rev(row) |
///
///     word[block] = 2 · 4 · rev(block)     twice the index of the partner's first element
///
/// Order 6 gives 0, 16, 8, 24. Below order 4 the table is empty.
struct BitRevPartnerTable {
  static constexpr int32_t SideBits = 2;
  static constexpr int32_t Side = 1 << SideBits;

  DSP_INLINE static constexpr int32_t Words(int32_t order) { return (1 << order) / (Side * Side); }
  static void Build(int32_t order, int32_t* words);

  /// The index of the first element of the partner of `block`.
  DSP_INLINE static int32_t PartnerStart(const int32_t* words, int32_t block) { return words[block] >> 1; }
};

/// Pairs off the 2 × 2 squares of an array of order 2 or more. The square at an even index a below N/2 is the elements
/// a, a + 1 over N/2 + a, N/2 + a + 1, and the reversal moves it, transposed, to the square at rev(a).
///
///     | 2a 2b | 2a 2b | … | 0 | 2c | 2c | … | 0 |
///       the pairs, each once  the singles     the end
///       b = rev(a) ≠ a        c = rev(c)
///
/// The first 0 both ends the pairs and is the first single. Order 4 gives 4, 8, 0, 12, 0.
struct BitRevSwapList {
  DSP_INLINE static constexpr int32_t Words(int32_t order) { return (1 << order) / 4 + 1; }
  static void Build(int32_t order, int32_t* words);

  /// Calls `pair(a, b)` for every pair and then `single(c)` for every single.
  template <class PairVisitor, class SingleVisitor>
  DSP_INLINE static void Walk(const int32_t* words, PairVisitor pair, SingleVisitor single) {
    for (; words[0] > 0; words += 2) pair(words[0] >> 1, words[1] >> 1);
    do {
      single(*words >> 1);
    } while (*++words != 0);
  }
};

/// Pairs off the square tiles, of side 2^sideBits, of an array that is too large to permute in the caches:
///
///                   sideBits      order − 2·sideBits   sideBits
///     an index    | row         | tile               | column   |
///     moves to    | rev(column) | rev(tile)          | rev(row) |
///
///     word[tile] = side · rev(tile)     the index of the partner's first element, not doubled
///
/// A tile gathered row after row then needs a bit reversal of its own, of order 2·sideBits. The BitRevSwapList for that
/// is a separate table, which a large transform keeps directly behind these words.
struct BitRevTileTable {
  DSP_INLINE static constexpr int32_t Words(int32_t order, int32_t sideBits) { return 1 << (order - 2 * sideBits); }
  static void Build(int32_t order, int32_t sideBits, int32_t* words);

  /// The index of the first element of the partner of `tile`.
  DSP_INLINE static int32_t PartnerStart(const int32_t* words, int32_t tile) { return words[tile]; }
};

}  // namespace dsp
