#include "dsp/core/fill.h"
#include "dsp/core/pieces.h"
#include "dsp/core/streaming.h"

namespace dsp {
namespace {

// The byte lengths beyond which a fill asks for the cache size.
constexpr int32_t ZeroAsksCacheAbove = 524288;
constexpr int32_t FillAsksCacheAbove = 1048576;

// All whole vectors, from an aligned destination.
DSP_INLINE void FillVectors(FillJob& job, bool streams) {
  if (streams) {
    Blocks<Up, 16, StreamingStores>(job);
    StoreFence();
  } else {
    Blocks<Up, 64, AlignedStores>(job);
    Blocks<Up, 16, AlignedStores>(job);
  }
}

// From `Bytes` bytes to fewer than twice as many, by a store at each end.
template <int Bytes>
DSP_INLINE void FillFromBothEnds(const FillJob& job) {
  if (job.length > Bytes) Write<Up, Bytes>(job);
  Write<Down, Bytes>(job);
}

// Fewer than 16 bytes, in elements of `Width` bytes.
template <int Width>
DSP_INLINE void FinishFill(FillJob& job) {
  if (Width <= 8 && job.length >= 8) return FillFromBothEnds<8>(job);
  if (Width <= 4 && job.length >= 4) return FillFromBothEnds<4>(job);
  if (Width <= 2) Blocks<Up, Width>(job);
}

// Elements that straddle their natural boundaries are aligned elements with exchanged halves, and half an element at
// each end. This writes the ends and leaves the aligned elements as the job.
template <int Width>
DSP_INLINE void ShiftByHalfAnElement(FillJob& job) {
  if constexpr (Width == 16) {
    StoreLowPair(job.dst, job.pattern);
    StoreHighPair(job.dst + job.length - 8, job.pattern);
  } else {
    Write<Up, Width>(job);
    Write<Down, Width>(job);
  }
  Drop<Up>(job, Width / 2);
  Drop<Down>(job, Width / 2);
  job.pattern = BytesFrom<Width / 2>(job.pattern, job.pattern);
}

template <int Width>
DSP_INLINE void Fill(FillJob job) {
  if (!IsAligned(job.dst, Width)) {
    if (Width == 2 || !IsAligned(job.dst, Width / 2)) return Blocks<Up, Width>(job);
    ShiftByHalfAnElement<Width>(job);
  }
  const bool isLong = job.length > FillAsksCacheAbove;
  if (isLong) {
    Blocks<Up, Width>(job, HeadBytes<Up>(job, 16));
  } else if (Width < 16 && job.length >= 16) {
    AlignByOverlap<Up, 16, InEights>(job);
  }
  FillVectors(job, isLong && job.length > SseCacheBytes());
  FinishFill<Width>(job);
}

}  // namespace

void* ZeroBytes(void* dst, int32_t length) {
  FillJob job(WideF32{}, dst, length);
  if (length >= 16) {
    AlignByBits<Up, 16>(job);
    FillVectors(job, job.length > ZeroAsksCacheAbove && job.length >= SseCacheBytes());
  }
  FinishFill<1>(job);
  return dst;
}

void* FillU16(uint16_t value, void* dst, int32_t count) {
  Fill<2>({Repeat(value), dst, 2 * count});
  return dst;
}

void* FillU32(uint32_t value, void* dst, int32_t count) {
  Fill<4>({Repeat(value), dst, 4 * count});
  return dst;
}

void* FillU64(uint64_t value, void* dst, int32_t count) {
  Fill<8>({Repeat(value), dst, 8 * count});
  return dst;
}

void* FillU128(U128 value, void* dst, int32_t count) {
  Fill<16>({BitCast<F32x4>(value), dst, 16 * count});
  return dst;
}

}  // namespace dsp
