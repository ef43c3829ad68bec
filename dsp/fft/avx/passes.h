// The passes from which the AVX families assemble every transform of more than 64 points.
//
//     even orders   first pass: 4 points  →  16-point pass  →  radix-4 passes: 64, 256, ... points
//     odd orders    first pass: 8 points  →  32-point pass  →  radix-4 passes: 128, 512, ... points
//
// A first pass reads interleaved samples. An even one leaves the four-lane split format, which the 16-point pass
// widens; everything else leaves the eight-lane format. No array needs any alignment, and nothing is tested, but a
// count that is not positive does nothing.
#pragma once

#include "dsp/core/types.h"
#include "dsp/fft/common/direction.h"

namespace dsp {

/// Gathers the `length` points of `src`, in natural order, through their MediumIndexTable into the short transforms of
/// the bit-reversed order. The length is a power of two from 128 on, of the pass's parity. The arrays do not overlap.
template <class Family, Direction D>
void FftFirstPassEvenC32(const ComplexF32* src, ComplexF32* dst, const int32_t* indexTable, int32_t length);
template <class Family, Direction D>
void FftFirstPassOddC32(const ComplexF32* src, ComplexF32* dst, const int32_t* indexTable, int32_t length);
DSP_FFT_AVX_NAMES(FirstPassEvenC32);
DSP_FFT_AVX_NAMES(FirstPassOddC32);

/// The same for `count` points, a multiple of 32, that already stand in bit-reversed order. `dst` may be `src`.
/// The even pass has no product to fuse, and exists for Avx alone.
template <class Family, Direction D>
void FftRowFirstPassEvenC32(const ComplexF32* src, ComplexF32* dst, int32_t count);
template <class Family, Direction D>
void FftRowFirstPassOddC32(const ComplexF32* src, ComplexF32* dst, int32_t count);
DSP_FFT_NAMES(RowFirstPassEvenC32, Avx);
DSP_NAME(FftFwdRowFirstPassEvenC32Avx2, FftFwdRowFirstPassEvenC32Avx);
DSP_NAME(FftInvRowFirstPassEvenC32Avx2, FftInvRowFirstPassEvenC32Avx);
DSP_FFT_AVX_NAMES(RowFirstPassOddC32);

/// The radix-4 passes with quarters of 4 and of 8 points, in place, over the whole multiples of 32 in `count` points.
template <class Family, Direction D>
void FftPass16C32(ComplexF32* data, const float* segment, int32_t count);
template <class Family, Direction D>
void FftPass32C32(ComplexF32* data, const float* segment, int32_t count);
DSP_FFT_AVX_NAMES(Pass16C32);
DSP_FFT_AVX_NAMES(Pass32C32);

/// Combines, in place and `groups` times over, four transforms of `quarter` points, a multiple of 8, into one.
template <class Family, Direction D>
void FftRadix4PassC32(ComplexF32* data, const float* segment, int32_t quarter, int32_t groups);
DSP_FFT_AVX_NAMES(Radix4PassC32);

/// Runs, in place, all the passes that follow the first, and so completes a transform of `length` points, a power of
/// two from 64 on. `twiddles` is a PassTwiddleTable; the result is the end of the segments that were used.
template <class Family, Direction D>
const float* FftBlockPassesC32(ComplexF32* data, int32_t length, const float* twiddles);
DSP_FFT_AVX_NAMES(BlockPassesC32);

/// The same with its first pass, from 32 points on, for input in bit-reversed order. `dst` may be `src`.
template <class Family, Direction D>
const float* FftRowBlockC32(const ComplexF32* src, int32_t length, const float* twiddles, ComplexF32* dst);
DSP_FFT_AVX_NAMES(RowBlockC32);

}  // namespace dsp
