// The roots of unity, and the writers that lay them out as twiddle blocks.
#pragma once

#include "dsp/fft/common/twiddle_blocks.h"

namespace dsp {

/// exp(−2πi·exponent/length) for a length that is a power of two, computed in double precision and rounded once.
/// The symmetries of the circle hold exactly, and every zero is +0.
ComplexF32 RootOfUnity(int64_t exponent, int64_t length);

// Each writer fills the blocks of the `count` positions from `first` on, with W = exp(−2πi/length), and returns the
// end of what it wrote. `lanes` is 4 or 8.
float* WriteFactorBlocks(float* table, int lanes, int32_t first, int32_t count, int32_t length);
float* WriteReducedBlocks(float* table, int lanes, int32_t first, int32_t count, int32_t length);
float* WriteRadix4Blocks(float* table, int lanes, int32_t first, int32_t count, int32_t length);

/// The segments of the radix-4 passes with quarters of firstQuarter, 4·firstQuarter, ... points, as far as they fit
/// into `length` points. A segment shorter than `lanes` is one narrower block.
float* WriteRadix4Segments(float* table, int lanes, int32_t firstQuarter, int32_t length);

}  // namespace dsp
