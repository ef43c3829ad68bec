// The size of the processor's largest cache, which decides whether a long copy or fill bypasses it. Only processors
// whose vendor string is "GenuineIntel" are asked; on the others nothing is bypassed.
#pragma once

#include <array>
#include <atomic>

#include "dsp/core/status.h"

namespace dsp {

inline constexpr int32_t NoCacheSize = -1;

inline constexpr size_t CacheRows = 55;
inline constexpr size_t PackedCacheRows = 43;

/// A byte by which CPUID leaf 2 names a cache, and the size of that cache.
struct CacheDescriptor {
  uint32_t descriptor;
  uint32_t bytes;
};

/// The caches of 128 KiB and more, largest first, and then the row {0, 0}.
extern const std::array<CacheDescriptor, CacheRows + 1> CacheDescriptorTable;

/// Its rows down to 512 KiB in two bytes each, and then one 0 byte:
///
///   | descriptor | multiplier (4 bits), exponent (4 bits) |     size = multiplier · 2^exponent · 256 KiB
extern const std::array<uint8_t, 2 * PackedCacheRows + 1> PackedCacheDescriptorTable;

/// The size in the first row of `table` whose descriptor the processor reports, or NoCacheSize. A descriptor of 0 ends
/// the table.
int32_t CacheSizeFromDescriptors(const CacheDescriptor* table);

/// The same for the packed table, after a test of the vendor. It asks the processor afresh at every call.
int32_t LookupPackedCacheSize();

/// The size of the largest data or unified cache, or 0 with StatusCpuInfoUnavailable or StatusCacheSizeUnknown. Only
/// the first call asks the processor, whatever the answer. A null `bytes` gives StatusNullPointer.
DspStatus GetMaxCacheSize(int32_t* bytes);

/// What GetMaxCacheSize remembers. Only tests make it forget.
struct CacheSizeAnswer {
  static constexpr int32_t NotAsked = 1;

  std::atomic<int32_t> status = NotAsked;
  std::atomic<int32_t> bytes = 0;
};
extern CacheSizeAnswer StoredCacheSize;

}  // namespace dsp
