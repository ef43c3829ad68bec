#include "dsp/core/fill.h"
#include "dsp/core/pieces.h"

namespace dsp {
namespace {

// A fill of this many bytes runs downward, so that its start is what remains in the first-level cache.
constexpr int32_t RunsDownFrom = 32768;

DSP_INLINE void FillDownward(FillJob& job) {
  if (const int32_t rest = job.length % 64; rest != 0) {
    Write<Down, 64>(job);
    Drop<Down>(job, rest);
  }
  Blocks<Down, 64, AlignedStores>(job);
}

// The blocks follow each other upward, but each is written from its top down.
DSP_INLINE void FillLargeBlocks(FillJob& job) {
  for (; job.length >= 256; Drop<Up>(job, 256)) Write<Up, 256, Moves{32, Access::Aligned}, Down>(job);
}

template <int Width>
DSP_INLINE void Fill(FillJob job) {
  if (!IsAligned(job.dst, Width)) return Blocks<Up, Width>(job);
  if (job.length >= 256 && !IsAligned(job.dst, 32)) AlignByOverlap<Up, 32>(job);
  if (job.length >= RunsDownFrom) return FillDownward(job);
  FillLargeBlocks(job);
  ByBits<Up, 128, Width>(job);
}

}  // namespace

void* ZeroBytesAvx(void* dst, int32_t length) {
  Fill<1>({WideF32{}, dst, length});
  return dst;
}

void* FillU8Avx(uint8_t value, void* dst, int32_t count) {
  Fill<1>({Repeat(value), dst, count});
  return dst;
}

void* FillU16Avx(uint16_t value, void* dst, int32_t count) {
  Fill<2>({Repeat(value), dst, 2 * count});
  return dst;
}

void* FillU32Avx(uint32_t value, void* dst, int32_t count) {
  Fill<4>({Repeat(value), dst, 4 * count});
  return dst;
}

}  // namespace dsp
