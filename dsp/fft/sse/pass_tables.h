// The two tables of the 128-bit transforms of N = 2^order points, and the types through which they are read.
#pragma once

#include "dsp/fft/common/twiddle_blocks.h"

namespace dsp::sse {

/// The points in a split block.
inline constexpr int Lanes = 4;

/// Where a transform stands between two passes, and with that its place in the PassTwiddleTable. The table has one
/// segment for each pass that multiplies, here named by the span that the pass starts from:
///
///     even orders          | 4 | 16 |  64 | … | N/4 |
///     odd orders, Sse2     | 8 | 32 | 128 | … | N/4 |          the radix-2 stage comes first, and needs no table
///     odd orders, Sse3     | 4 | 16 |  64 | … | N/8 | N/2 |    the radix-2 stage comes last
///
/// The segment of a radix-4 pass is span/4 Radix4Blocks, and that of the radix-2 pass span/4 FactorBlocks.
struct Stage {
  int32_t span;          ///< every run of so many points is a finished transform
  const float* segment;  ///< the factors of the pass that comes next

  /// The stage after a radix-4 pass.
  DSP_INLINE Stage Next() const { return {4 * span, segment + Radix4SegmentFloats(span)}; }
};

/// Whether a length, which is a power of two, needs a radix-2 stage.
DSP_INLINE constexpr bool HasOddOrder(int32_t length) {
  constexpr int32_t OddBits = 0x2AAAAAAA;
  return (length & OddBits) != 0;
}

/// Steps through the MediumIndexTable. Block b of the first pass is the transform of the four points that lie N/4 apart
/// from rev(b) on, where rev reverses order − 2 bits:
///
///     | 0 | 2·rev(1) | 2·rev(2) | … | 2·rev(N/4 − 1) | 0 |
///       never read                                     the end
///
/// Order 5 gives 0, 8, 4, 12, 2, 10, 6, 14, 0. Doubling a number halves its reversal, so rev(b) is also word 2b, and
/// twice word 4b. A walk that forms several blocks from one load reads only those, and skips the words between.
template <int WordsPerStep>
class IndexWalk {
 public:
  DSP_INLINE explicit IndexWalk(const int32_t* table) : words_(table) {}

  /// Word WordsPerStep·step + `offset` of the table.
  DSP_INLINE ptrdiff_t Word(int offset) const { return offset == 0 ? first_ : words_[offset]; }

  /// Moves on by one step, and says whether there is one.
  DSP_INLINE bool Advance() {
    words_ += WordsPerStep;
    first_ = *words_;
    return first_ > 0;
  }

 private:
  const int32_t* words_;
  int32_t first_ = 0;
};

}  // namespace dsp::sse
