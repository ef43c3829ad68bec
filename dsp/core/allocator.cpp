#include "dsp/core/allocator.h"

#include <cstdlib>

#include "dsp/core/alignment.h"

namespace dsp {
namespace {

// The heap's own pointer is kept just before the aligned block:
//
//   | padding | heap pointer | the caller's bytes ... | padding |
//   ^ heap pointer           ^ a multiple of 64
constexpr size_t OverheadBytes = sizeof(void*) + CacheLineBytes;

void*& HeapPointerOf(void* block) { return static_cast<void**>(block)[-1]; }

template <class T>
T* MallocElements(int32_t count) {
  if (!IsValidCount<T>(count)) return nullptr;
  return static_cast<T*>(MallocAligned(count * static_cast<int32_t>(sizeof(T))));
}

}  // namespace

constinit HeapFunctions AllocatorTable = {std::malloc, std::calloc, std::realloc, std::free};

void* MallocAligned(int32_t bytes) {
  if (bytes <= 0) return nullptr;
  auto* heapBlock = static_cast<std::byte*>(AllocatorTable.allocate(static_cast<size_t>(bytes) + OverheadBytes));
  if (heapBlock == nullptr) return nullptr;
  void* block = AlignUp(heapBlock + sizeof(void*), CacheLineBytes);
  HeapPointerOf(block) = heapBlock;
  return block;
}

void FreeAligned(void* block) {
  if (block != nullptr) AllocatorTable.free(HeapPointerOf(block));
}

ComplexF32* MallocC32(int32_t count) { return MallocElements<ComplexF32>(count); }

uint32_t* MallocU32(int32_t count) { return MallocElements<uint32_t>(count); }

}  // namespace dsp
