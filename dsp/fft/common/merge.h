// The radix-2 merge passes, which finish a transform whose blocks have been transformed one by one.
#pragma once

#include "dsp/core/types.h"
#include "dsp/fft/common/direction.h"

namespace dsp {

/// The factors of every stage of a merge of N = `count` points, in both directions: a quarter of the circle, as
/// interleaved samples, with W = exp(−2πi/N).
///
///     | W^0 | W^1 | ... | W^(N/4 − 1) |
struct MergeTwiddleTable {
  DSP_INLINE static constexpr int32_t Entries(int32_t count) { return count / 4; }
  static void Build(int32_t count, ComplexF32* entries);
};

/// Merges neighbouring blocks in place, doubling their length at each stage, until one block of `count` interleaved
/// points holds the whole transform, unscaled. The data began in bit-reversed order, and each of its blocks of
/// `blockLength` points has since been transformed into natural order.
///
/// `twiddles` is the MergeTwiddleTable of `count`. A stage runs `stripLength` butterflies in every pair of blocks
/// before it goes on to the next ones, so that their factors stay in the cache.
///
/// `count` and `blockLength` are powers of two, and `stripLength` is a positive multiple of 4. The transform is whole
/// only if `stripLength` divides `blockLength`, and so is a power of two as well: the first stage runs as many whole
/// strips as fit into a block, each later stage twice as many, and the other butterflies are left out. With fewer than
/// two blocks, or with blocks shorter than a strip, nothing changes.
///
/// Nothing is checked, and no alignment is needed. Avx2 fuses its products.
template <class Family, Direction D>
void FftMergeC32(ComplexF32* data, int32_t count, int32_t blockLength, const ComplexF32* twiddles, int32_t stripLength);
DSP_FFT_FAMILY_NAMES(MergeC32);

}  // namespace dsp
