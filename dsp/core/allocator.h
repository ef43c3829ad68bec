// The library's one source of memory: blocks that start on a cache line.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/types.h"

namespace dsp {

struct HeapFunctions {
  void* (*allocate)(size_t bytes);
  void* (*allocateZeroed)(size_t count, size_t elementBytes);
  void* (*reallocate)(void* block, size_t bytes);
  void (*free)(void* block);
};

/// The heap beneath the allocator: the C runtime's. Only tests change it.
extern HeapFunctions AllocatorTable;

/// A block of `bytes` bytes on a 64-byte boundary, not cleared. Null if `bytes` is not positive or the heap has no
/// room.
void* MallocAligned(int32_t bytes);

/// Releases a block from MallocAligned or one of its typed forms. Null is ignored.
void FreeAligned(void* block);

/// Blocks of `count` 8-byte or 4-byte elements. Null also if their byte length does not fit an int32.
ComplexF32* MallocC32(int32_t count);
uint32_t* MallocU32(int32_t count);

// One code serves all five families; those after Sse3 know it by its Sse2 names.
DSP_NAME(MallocBytesSse2, MallocAligned);
DSP_NAME(MallocBytesSse3, MallocAligned);
DSP_NAME(MallocC32Sse2, MallocC32);
DSP_NAME(MallocC32Sse3, MallocC32);
DSP_NAME(MallocU32Sse2, MallocU32);
DSP_NAME(MallocU32Sse3, MallocU32);
DSP_NAME(FreeAlignedSse2, FreeAligned);
DSP_NAME(FreeAlignedSse3, FreeAligned);

}  // namespace dsp
