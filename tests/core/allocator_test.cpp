#include "dsp/core/allocator.h"

#include <gtest/gtest.h>

#include "tests/support/allocation_watch.h"

namespace dsp::test {
namespace {

constexpr size_t Overhead = 64 + sizeof(void*);

TEST(Allocator, TakesTheFirstBoundaryThatLeavesRoomForTheHeapPointer) {
  alignas(64) static std::byte arena[256];
  static std::byte* heapBlock;
  static void* released;
  const HeapFunctions heap = AllocatorTable;
  AllocatorTable.allocate = [](size_t) -> void* { return heapBlock; };
  AllocatorTable.free = [](void* block) { released = block; };

  for (size_t offset = 0; offset < 64; ++offset) {
    heapBlock = arena + offset;
    void* block = MallocAligned(1);
    EXPECT_EQ(block, arena + (offset + sizeof(void*) <= 64 ? 64 : 128)) << offset;
    FreeAligned(block);
    EXPECT_EQ(released, heapBlock);
  }
  AllocatorTable = heap;
}

TEST(Allocator, AsksTheHeapForTheElementsAndTheOverhead) {
  const AllocationWatch watch;
  FreeAlignedSse2(MallocBytesSse2(1));
  EXPECT_EQ(watch.LastRequestBytes(), 1 + Overhead);
  FreeAlignedSse3(MallocC32Sse3(3));
  EXPECT_EQ(watch.LastRequestBytes(), 24 + Overhead);
  FreeAlignedSse2(MallocU32Sse2(3));
  EXPECT_EQ(watch.LastRequestBytes(), 12 + Overhead);
}

TEST(Allocator, RefusesSizesOutsideInt32WithoutAskingTheHeap) {
  const AllocationWatch watch;
  for (int32_t bytes : {0, -5, INT32_MIN}) EXPECT_EQ(MallocAligned(bytes), nullptr);
  for (int32_t count : {0, -1, 1 << 28, (1 << 29) + 1}) EXPECT_EQ(MallocC32(count), nullptr);
  for (int32_t count : {0, -1, 1 << 29, (1 << 30) + 1}) EXPECT_EQ(MallocU32(count), nullptr);
  FreeAligned(nullptr);
  EXPECT_EQ(watch.Requests(), 0);
}

TEST(Allocator, PassesOnAFailureOfTheHeap) {
  const AllocationWatch watch(0);
  EXPECT_EQ(MallocAligned(INT32_MAX), nullptr);
  EXPECT_EQ(watch.LastRequestBytes(), size_t{INT32_MAX} + Overhead);
}

}  // namespace
}  // namespace dsp::test
