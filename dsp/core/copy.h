// The copies and moves beneath memory.h. They test nothing: a length is at least 1, and no alignment is needed.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/types.h"

namespace dsp {

/// The SSE families' copy, between ranges that do not overlap. It bypasses the cache when the two ranges together would
/// fill it. Returns `dst`.
template <class Family>
void* CopyBytes(const void* src, void* dst, int32_t length);
DSP_SSE_NAMES(CopyBytes);

/// The length from which the AVX families leave a copy to the processor's string moves.
inline constexpr int32_t LongCopyFrom = 32768;

/// The AVX families' copies below that length and from it on. Both run upward, so `src` may overlap `dst` from above,
/// and both return `dst`.
template <class Family>
void* CopyBytesShort(const void* src, void* dst, int32_t length);
DSP_AVX_NAMES(CopyBytesShort);

void* CopyBytesLong(const void* src, void* dst, int32_t length);
DSP_NAME(CopyBytesLongAvx, CopyBytesLong);
DSP_NAME(CopyBytesLongAvx2, CopyBytesLong);

/// Copies as if through a temporary array, so the two ranges may overlap.
template <class Family>
void MoveBytes(const void* src, void* dst, int32_t length);
DSP_FAMILY_NAMES(MoveBytes);

/// The move of Sse3 and Sse41, which Avx has in its own encoding for all but long upward moves.
template <class Family>
void MoveBytesKernel(const void* src, void* dst, int32_t length);
DSP_NAME(MoveBytesKernelAvx, MoveBytesKernel<Avx>);

}  // namespace dsp
