#pragma once

#include "dsp/core/allocator.h"

namespace dsp::test {

/// Stands between the library and the heap while it lives: counts requests, can refuse one, and fails the test if a
/// block is still out when it ends. New blocks hold 0xFF, so that memory read before it is written shows as NaN.
class AllocationWatch {
 public:
  static constexpr int RefuseNone = -1;

  /// `refused` is the number of the request that fails, counting from 0.
  explicit AllocationWatch(int refused = RefuseNone);
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;
  ~AllocationWatch();

  int Requests() const { return requests_; }
  int LiveBlocks() const { return liveBlocks_; }
  size_t LastRequestBytes() const { return lastRequestBytes_; }

 private:
  static void* Allocate(size_t bytes);
  static void Free(void* block);

  HeapFunctions heap_;
  int refused_;
  int requests_ = 0;
  int liveBlocks_ = 0;
  size_t lastRequestBytes_ = 0;
};

}  // namespace dsp::test
