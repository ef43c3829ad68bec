// The bit reversal of an array that outgrows the cache: the first step of a large transform.
#pragma once

#include "dsp/core/types.h"

namespace dsp {

/// Below FirstTiledOrder a BitRevPartnerTable. From there on:  | BitRevTileTable | BitRevSwapList of one tile |
template <class Family>
struct LargeBitRevTable {
  static int32_t Words(int32_t order);
  static void Build(int32_t order, int32_t* words);

  /// The points of work area that the reversal needs.
  static int32_t WorkPoints(int32_t order);
};

/// Puts the 2^order points of `src` into `dst` in bit-reversed order. The arrays are the same or do not overlap.
template <class Family>
void BitReverseLarge(const ComplexF32* src, ComplexF32* dst, int32_t order, const int32_t* table, void* work);

}  // namespace dsp
