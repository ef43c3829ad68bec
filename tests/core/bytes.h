// What the tests of the copies and the fills share.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <random>
#include <vector>

#include "tests/support/fake_processor.h"

namespace dsp::test {

using Bytes = std::vector<std::byte>;

inline constexpr int32_t KiB = 1024;
inline constexpr int32_t MiB = 1024 * KiB;

// Descriptors of CPUID leaf 2.
inline constexpr uint8_t Cache512KiB = 0x43;
inline constexpr uint8_t Cache4MiB = 0x46;
inline constexpr uint8_t CacheUnknown = 0xFF;

/// A processor that names one cache, by its descriptor.
struct ProcessorWithCache : FakeProcessor {
  explicit ProcessorWithCache(uint8_t descriptor) : FakeProcessor(2) { SetLeaf(2, {1, descriptor, 0, 0}); }
};

/// Bytes that are never 0 or 0xFF, and so differ from cleared memory and from the slack of a guarded array.
inline Bytes RandomBytes(size_t count) {
  std::minstd_rand random;
  Bytes bytes(count);
  for (std::byte& byte : bytes) byte = static_cast<std::byte>(1 + random() % 254);
  return bytes;
}

/// Every number from `first` to `last`, and then `more`.
inline std::vector<int32_t> Sequence(int32_t first, int32_t last, std::initializer_list<int32_t> more = {}) {
  std::vector<int32_t> numbers(last - first + 1);
  std::iota(numbers.begin(), numbers.end(), first);
  numbers.insert(numbers.end(), more);
  return numbers;
}

}  // namespace dsp::test
