#include "tests/support/allocation_watch.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dsp::test {
namespace {

AllocationWatch* current = nullptr;

}  // namespace

AllocationWatch::AllocationWatch(int refused) : heap_(AllocatorTable), refused_(refused) {
  current = this;
  AllocatorTable.allocate = Allocate;
  AllocatorTable.free = Free;
}

AllocationWatch::~AllocationWatch() {
  EXPECT_EQ(liveBlocks_, 0) << "blocks were leaked";
  AllocatorTable = heap_;
  current = nullptr;
}

void* AllocationWatch::Allocate(size_t bytes) {
  current->lastRequestBytes_ = bytes;
  if (current->requests_++ == current->refused_) return nullptr;
  void* block = current->heap_.allocate(bytes);
  if (block == nullptr) return nullptr;
  ++current->liveBlocks_;
  return std::memset(block, 0xFF, bytes);
}

void AllocationWatch::Free(void* block) {
  --current->liveBlocks_;
  current->heap_.free(block);
}

}  // namespace dsp::test
