// Moving a rectangle of points between a strided array and a contiguous block. The large transforms never compute
// across a stride: they gather, work in the cache, and scatter.
//
// The rectangle has `rows` rows of `columns` points, which lie `stride` points apart in the array and side by side in
// the block. The block is aligned like a vector; the array needs only the alignment of a float, the same in each row.
#pragma once

#include <type_traits>

#include "dsp/core/family.h"
#include "dsp/core/types.h"

namespace dsp {

/// The oldest family with the vector width of `Family`: the copies are one code per width.
template <class Family>
using WidthOf = std::conditional_t<SseFamily<Family>, Sse2, Avx>;

/// Copies the rectangle into the block. `columns` is a multiple of 8 (SSE) or 16 (AVX).
template <class Width>
void FftGatherBlockC32(const ComplexF32* array, ComplexF32* block, int32_t stride, int32_t rows, int32_t columns);
DSP_INSTANCE_NAME(FftGatherBlockC32Sse2, FftGatherBlockC32<Sse2>);
DSP_NAME(FftGatherBlockC32Sse3, FftGatherBlockC32<Sse2>);
DSP_NAME(FftGatherBlockC32Sse41, FftGatherBlockC32<Sse2>);
DSP_INSTANCE_NAME(FftGatherBlockC32Avx, FftGatherBlockC32<Avx>);

/// Copies the block back, and turns the split format into interleaved samples on the way if `interleave` is 1 (SSE) or
/// is not 0 (AVX). `columns` is a multiple of 8.
template <class Width>
void FftScatterBlockC32(ComplexF32* array, const ComplexF32* block, int32_t stride, int32_t rows, int32_t columns,
                        int32_t interleave);
DSP_INSTANCE_NAME(FftScatterBlockC32Sse2, FftScatterBlockC32<Sse2>);
DSP_NAME(FftScatterBlockC32Sse3, FftScatterBlockC32<Sse2>);
DSP_NAME(FftScatterBlockC32Sse41, FftScatterBlockC32<Sse2>);
DSP_INSTANCE_NAME(FftScatterBlockC32Avx, FftScatterBlockC32<Avx>);

/// The same copies between two arrays of real and imaginary parts and a block in the four-lane split format.
/// `columns` is a multiple of 8.
void FftGatherBlockReIm(const float* re, const float* im, ComplexF32* block, int32_t stride, int32_t rows,
                        int32_t columns);
void FftScatterBlockReIm(float* re, float* im, const ComplexF32* block, int32_t stride, int32_t rows, int32_t columns);
DSP_SSE_ALIASES(FftGatherBlockReIm);
DSP_SSE_ALIASES(FftScatterBlockReIm);

}  // namespace dsp
