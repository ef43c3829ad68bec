// What the two constructors share: laying out a filter's block, and giving it its first history.
#pragma once

#include "dsp/core/alignment.h"
#include "dsp/core/allocator.h"
#include "dsp/core/memory.h"
#include "dsp/core/vector.h"
#include "dsp/fir/state.h"

namespace dsp {

/// The place of an array in a block that may not exist yet.
template <class T>
struct BlockArea {
  int64_t offset = 0;

  DSP_INLINE T* In(FirState* block) const { return reinterpret_cast<T*>(reinterpret_cast<std::byte*>(block) + offset); }
};

/// Places a filter's arrays one after another behind its record. It counts in 64 bits, so that a block that is too
/// large is refused and never wraps.
class BlockLayout {
 public:
  static constexpr int32_t AreaBoundary = 16;

  DSP_INLINE BlockLayout() = default;

  template <class T>
  DSP_INLINE BlockArea<T> Append(int64_t count, int32_t boundary = AreaBoundary) {
    const int64_t offset = RoundUp(bytes_, boundary);
    bytes_ = offset + count * static_cast<int64_t>(sizeof(T));
    return {offset};
  }

  /// The block, with an empty record that owns it and has no FFT path; the arrays are not cleared. Null if its size
  /// does not fit an int32 or the heap has no room.
  DSP_INLINE FirState* Allocate() const {
    if (!IsValidCount<std::byte>(bytes_)) return nullptr;
    auto* block = static_cast<FirState*>(MallocAligned(static_cast<int32_t>(bytes_)));
    if (block == nullptr) return nullptr;
    *block = {};
    block->fftLen = FirNoFft;
    block->ownsBlock = 1;
    return block;
  }

 private:
  int64_t bytes_ = sizeof(FirState);
};

DSP_INLINE void CopyReversed(const ComplexF32* src, ComplexF32* dst, int32_t count) {
  for (int32_t i = 0; i < count; ++i) Store(dst + i, Load<ComplexF32>(src + (count - 1 - i)));
}

/// Clears a delay line, and starts it with the caller's history, if there is one, turned to stand oldest first.
template <class Family>
DSP_INLINE void StartDelayLine(ComplexF32* line, int32_t lineLen, const ComplexF32* newestFirst, int32_t historyLen) {
  ZeroC32<Family>(line, lineLen);
  if (newestFirst != nullptr) CopyReversed(newestFirst, line, historyLen);
}

}  // namespace dsp
