// The blocks that every twiddle table is made of. A table is a run of them in the order in which the passes read them.
// `Lanes` consecutive positions k share a block, and W is the forward root of unity of the length that the pass makes.
#pragma once

#include "dsp/core/types.h"

namespace dsp {

/// One factor per position, in the split format. Alone it serves a radix-2 pass: W^k.
template <int Lanes>
struct FactorBlock {
  float re[Lanes];
  float im[Lanes];
};

/// For a radix-4 pass:  | Re W^k | Im W^k | Re W^2k | Im W^2k | Re W^3k | Im W^3k |
template <int Lanes>
struct Radix4Block {
  FactorBlock<Lanes> w1;
  FactorBlock<Lanes> w2;
  FactorBlock<Lanes> w3;
};

/// For the last column pass, which derives the rest:  | Re W^k | Im W^k | Re W^2k | Im W^2k |
template <int Lanes>
struct ReducedBlock {
  FactorBlock<Lanes> w1;
  FactorBlock<Lanes> w2;
};

/// The floats in the segment of a radix-4 pass whose legs are `quarter` points apart, whatever the width of its blocks.
DSP_INLINE constexpr int32_t Radix4SegmentFloats(int32_t quarter) {
  return quarter * sizeof(Radix4Block<1>) / sizeof(float);
}

/// The same for a segment of reduced blocks, which covers only the first half of the positions.
DSP_INLINE constexpr int32_t ReducedSegmentFloats(int32_t quarter) {
  return quarter / 2 * sizeof(ReducedBlock<1>) / sizeof(float);
}

/// A segment, seen as its blocks.
template <class Block>
DSP_INLINE const Block* BlocksAt(const float* segment) {
  return reinterpret_cast<const Block*>(segment);
}

}  // namespace dsp
