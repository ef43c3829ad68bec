// The fills beneath memory.h. Each repeats the bytes of one value from `dst` on, at any alignment, and returns `dst`.
// They test nothing: a count is at least 1, and its byte length fits an int32.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/types.h"

namespace dsp {

struct U128 {
  uint64_t low;
  uint64_t high;
};

// The SSE families share one code for each fill. A long fill bypasses a cache that it would fill.
void* ZeroBytes(void* dst, int32_t length);
void* FillU16(uint16_t value, void* dst, int32_t count);
void* FillU32(uint32_t value, void* dst, int32_t count);
void* FillU64(uint64_t value, void* dst, int32_t count);
void* FillU128(U128 value, void* dst, int32_t count);
DSP_SSE_ALIASES(ZeroBytes);
DSP_SSE_ALIASES(FillU16);
DSP_SSE_ALIASES(FillU32);
DSP_SSE_ALIASES(FillU64);
DSP_SSE_ALIASES(FillU128);

// So do the AVX families. These never bypass the cache.
void* ZeroBytesAvx(void* dst, int32_t length);
void* FillU8Avx(uint8_t value, void* dst, int32_t count);
void* FillU16Avx(uint16_t value, void* dst, int32_t count);
void* FillU32Avx(uint32_t value, void* dst, int32_t count);
DSP_NAME(ZeroBytesAvx2, ZeroBytesAvx);
DSP_NAME(FillU8Avx2, FillU8Avx);
DSP_NAME(FillU16Avx2, FillU16Avx);
DSP_NAME(FillU32Avx2, FillU32Avx);

/// The AVX families' fills for long ranges. They bypass the cache when the byte length exceeds both its size and
/// AvxFillStreamsAbove, and are the fills above otherwise.
inline constexpr int32_t AvxFillStreamsAbove = 2097152;

template <class Family>
void* ZeroBytesStream(void* dst, int32_t length);
DSP_AVX_NAMES(ZeroBytesStream);

template <class Family>
void* FillU32Stream(uint32_t value, void* dst, int32_t count);
DSP_AVX_NAMES(FillU32Stream);

}  // namespace dsp
