// Arrays that make a stray access fail the test.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

namespace dsp::test {

/// Placements of a guarded array. Any other placement is the number of bytes (0 to 63) by which the array starts past
/// a 64-byte boundary; it then ends less than 64 bytes before the guard page.
inline constexpr int EndsAtGuardPage = -1;
inline constexpr int StartsAtGuardPage = -2;

/// Bytes between two pages that fault. They and the slack around them start as 0xFF, which reads as NaN. A write into
/// the slack fails the test when the bytes are released; under the address sanitizer a read of it fails as well.
class GuardedBytes {
 public:
  GuardedBytes(size_t size, int placement);
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  ~GuardedBytes();

  std::byte* data() const { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }

 private:
  std::span<std::byte> open_;  // the pages between the guards
  std::span<std::byte> bytes_;
};

/// `count` elements in GuardedBytes. They are read and written by copying, so that they need no alignment at all.
template <class T>
class GuardedArray {
 public:
  explicit GuardedArray(size_t count, int placement = EndsAtGuardPage) : bytes_(count * sizeof(T), placement) {}

  explicit GuardedArray(const std::vector<T>& values, int placement = EndsAtGuardPage)
      : GuardedArray(values.size(), placement) {
    if (!values.empty()) std::memcpy(bytes_.data(), values.data(), bytes_.size());
  }

  T* data() const { return reinterpret_cast<T*>(bytes_.data()); }
  size_t size() const { return bytes_.size() / sizeof(T); }

  std::vector<T> Values() const {
    std::vector<T> values(size());
    if (!values.empty()) std::memcpy(values.data(), bytes_.data(), bytes_.size());
    return values;
  }

 private:
  GuardedBytes bytes_;
};

}  // namespace dsp::test
