// What the long copies and fills compare their lengths with before they bypass the cache.
#pragma once

#include "dsp/core/cache_size.h"
#include "dsp/core/types.h"

namespace dsp {

/// A cache of unknown size is taken to hold anything, so that nothing streams.
inline constexpr int64_t BoundlessCache = INT64_MAX;

/// The SSE families' cache size. It costs two CPUID instructions each time, so only long jobs ask.
DSP_INLINE int64_t SseCacheBytes() {
  const int32_t bytes = LookupPackedCacheSize();
  return bytes == NoCacheSize ? BoundlessCache : bytes;
}

DSP_INLINE int64_t AvxCacheBytes() {
  int32_t bytes = 0;
  return GetMaxCacheSize(&bytes) == StatusOk && bytes > 0 ? bytes : BoundlessCache;
}

}  // namespace dsp
