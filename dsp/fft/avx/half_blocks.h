// The earliest passes make blocks of four lanes, two at a time: one in the low halves of a pair of vectors and one in
// the high halves. These stores part the two, always in whole vectors, which the next pass can load while they are
// still on their way to the cache.
#pragma once

#include "dsp/fft/common/split.h"

namespace dsp::avx {

/// Stores the halves of `z` as two four-lane blocks.
DSP_INLINE void StoreNarrowBlocks(ComplexF32* low, ComplexF32* high, const Split<F32x8>& z) {
  Store(low, LowHalves(z.re, z.im));
  Store(high, HighHalves(z.re, z.im));
}

/// Stores two eight-lane blocks, each of which takes its first four points from `front` and the rest from `back`.
DSP_INLINE void StoreWideBlocks(ComplexF32* low, ComplexF32* high, const Split<F32x8>& front,
                                const Split<F32x8>& back) {
  StoreSplit<Access::Unaligned>(low, Split<F32x8>{LowHalves(front.re, back.re), LowHalves(front.im, back.im)});
  StoreSplit<Access::Unaligned>(high, Split<F32x8>{HighHalves(front.re, back.re), HighHalves(front.im, back.im)});
}

}  // namespace dsp::avx
