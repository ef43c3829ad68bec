// The layouts of the AVX families' PassTwiddleTable and MediumIndexTable.
#pragma once

#include "dsp/core/types.h"

namespace dsp::avx {

/// The points in a block of the eight-lane split format.
inline constexpr int32_t BlockPoints = 8;

/// The twiddle table is one segment of Radix4Blocks for each pass after the first, named here by the pass's quarter:
///
///     even orders   | 4 | 16 | 64 | ... | N/4 |       the first segment is one block of four lanes
///     odd orders    | 8 | 32 | 128 | ... | N/4 |
///
/// A segment depends only on its quarter, so a table begins with those of all shorter transforms of its parity.
inline constexpr int32_t FirstEvenQuarter = 4;
inline constexpr int32_t FirstOddQuarter = 8;

/// The index table has a word for each eighth point: word[i] = 4·rev(i), over order − 3 bits. rev(i) is the point of
/// the source at which step i of a first pass starts to gather. Order 7 gives 0, 32, 16, 48, 8, ...
DSP_INLINE int32_t PointOfIndexWord(int32_t word) { return word >> 2; }

}  // namespace dsp::avx
