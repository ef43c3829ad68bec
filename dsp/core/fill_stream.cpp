/*
 * Fills long ranges with stores that bypass the cache, and hands shorter ones to the ordinary AVX
 * fills. Stream first aligns the start to a cache line, then streams whole lines and smaller
 * pieces, and ends with ordinary stores and a fence.
 */
#include "dsp/core/fill.h"
#include "dsp/core/pieces.h"
#include "dsp/core/streaming.h"

namespace dsp {
namespace {

template <class Family>
constexpr Moves HeadStores = {Is<Family, Avx2> ? 32 : 16};

DSP_INLINE bool OutgrowsCache(int32_t length) { return length > AvxFillStreamsAbove && length > AvxCacheBytes(); }

// Whole cache lines are streamed, so that none has to be read before it is written.
template <class Family, int Width>
DSP_INLINE void Stream(FillJob job) {
  constexpr Moves WideStreamingStores = {32, Access::Streaming};
  if (!IsAligned(job.dst, CacheLineBytes)) AlignByOverlap<Up, CacheLineBytes, HeadStores<Family>>(job);
  Blocks<Up, CacheLineBytes, WideStreamingStores>(job);
  // Fewer than 64 bytes remain here: 45, for example, go as 32 + 8 + 4 + 1.
  ByBits<Up, 32, 16, WideStreamingStores>(job);
  ByBits<Up, 8, Width, Moves{4}>(job);
  StoreFence();
}

}  // namespace

template <class Family>
void* ZeroBytesStream(void* dst, int32_t length) {
  if (!OutgrowsCache(length)) return ZeroBytesAvx(dst, length);
  Stream<Family, 1>({WideF32{}, dst, length});
  return dst;
}
DSP_INSTANTIATE(ZeroBytesStream<DSP_FAMILY>);

template <class Family>
void* FillU32Stream(uint32_t value, void* dst, int32_t count) {
  // From an address that is no multiple of 4, whole elements could never reach a cache line
  // boundary.
  if (!IsAligned(dst, 4) || !OutgrowsCache(4 * count)) return FillU32Avx(value, dst, count);
  Stream<Family, 4>({Repeat(value), dst, 4 * count});
  return dst;
}
DSP_INSTANTIATE(FillU32Stream<DSP_FAMILY>);

}  // namespace dsp
