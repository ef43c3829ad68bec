#include "dsp/core/copy.h"
#include "dsp/core/pieces.h"
#include "dsp/core/streaming.h"

namespace dsp {
namespace {

using enum Access;

// The lengths, after the destination is aligned, at which a copy starts to ask for the cache size.
constexpr int32_t AsksCacheAbove = 131072;
constexpr int32_t Sse41AsksCacheFrom = 1048576;

DSP_INLINE std::byte Touch(const volatile std::byte* byte) { return *byte; }

// Streams all whole vectors. Each stretch of the source is first drawn into the cache by a read every `Stride` bytes,
// so that memory sees a long run of reads and then a long run of writes.
template <int Stride>
DSP_INLINE void StreamInStretches(CopyJob& job) {
  constexpr int32_t Stretch = 262144;
  while (job.length >= Stretch) {
    for (int32_t offset = 0; offset < Stretch; offset += Stride) Touch(job.src + offset);
    Blocks<Up, 16, StreamingStores>(job, Stretch);
  }
  for (int32_t offset = job.length - Stride; offset >= 0; offset -= Stride) Touch(job.src + offset);
  Blocks<Up, 16, StreamingStores>(job);
  StoreFence();
}

// The last bytes of Sse2, fewer than 64: aligned words from the top down, between two that may not be aligned.
DSP_INLINE void FinishInWords(CopyJob& job) {
  if (job.length < 4) return Blocks<Up, 1>(job);
  AlignByOverlap<Down, 4>(job);
  Blocks<Down, 4>(job);
  if (job.length > 0) Write<Up, 4>(job);
}

// The last bytes of Sse3 and Sse41, fewer than twice `Largest`.
template <int Largest>
DSP_INLINE void FinishByBits(CopyJob& job) {
  ByBits<Up, Largest, 4, InEights>(job);
  Blocks<Down, 1>(job);
}

template <Is<Sse2> Family>
DSP_INLINE void Copy(CopyJob job) {
  if (job.length < 64) return FinishInWords(job);
  const bool hasHead = !IsAligned(job.dst, 16);
  if (hasHead) AlignByOverlap<Up, 16>(job);
  const bool isLong = job.length > AsksCacheAbove;
  if (isLong && job.length >= SseCacheBytes() / 2) {
    StreamInStretches<32>(job);
  } else if ((isLong || !hasHead) && IsAligned(job.src, 16)) {
    Blocks<Up, 64, AlignedMoves>(job);
    Blocks<Up, 16, AlignedMoves>(job);
  } else {
    BlocksFromNarrowLoads<Up, 64>(job);
  }
  FinishInWords(job);
}

template <Is<Sse3> Family>
DSP_INLINE void Copy(CopyJob job) {
  constexpr Moves FromHalves = {16, Aligned, Halves};
  if (job.length < 16) return FinishByBits<8>(job);
  AlignByBits<Up, 16>(job);
  if (job.length > AsksCacheAbove && job.length > SseCacheBytes() / 2) {
    Blocks<Up, 16, Moves{16, Streaming, Halves}>(job);
    StoreFence();
  } else if (IsAligned(job.src, 16)) {
    Blocks<Up, 128, AlignedMoves>(job);
  } else {
    Blocks<Up, 128, FromHalves>(job);
  }
  ByBits<Up, 64, 16, FromHalves>(job);
  FinishByBits<8>(job);
}

// A load waits for a recent store to the same offset in any page. A copy that runs downward meets those stores when its
// source lies a little ahead of its destination within the page, so such a copy runs upward.
DSP_INLINE bool SourceRunsJustAhead(const CopyJob& job) {
  constexpr int32_t PageBytes = 4096;
  constexpr int32_t JustAhead = 160;
  const int32_t lead = BytesPastBoundary(job.src, PageBytes) - BytesPastBoundary(job.dst, PageBytes);
  return lead > 0 ? lead <= JustAhead : lead + PageBytes < JustAhead;
}

// Blocks from a source that lies `Shift` bytes past a boundary, each cut out of five aligned vectors. The first piece
// and the spare vector after the last block keep those loads inside the source.
template <int Shift>
DSP_INLINE void ShiftedBlocks(CopyJob& job) {
  Piece<Up, 16, AlignedStores>(job);
  for (; job.length >= 64 + 16; Drop<Up>(job, 64)) {
    F32x4 vectors[5];
    DSP_UNROLL
    for (int i = 0; i < 5; ++i) vectors[i] = Load<F32x4, Aligned>(job.src - Shift + 16 * i);
    DSP_UNROLL
    for (int i = 0; i < 4; ++i) Store<Aligned>(job.dst + 16 * i, BytesFrom<Shift>(vectors[i], vectors[i + 1]));
  }
}

DSP_INLINE void BlocksFromUnalignedSource(CopyJob& job) {
  switch (BytesPastBoundary(job.src, 16)) {
    case 4: ShiftedBlocks<4>(job); break;
    case 8: ShiftedBlocks<8>(job); break;
    case 12: ShiftedBlocks<12>(job); break;
  }
  Blocks<Up, 64, AlignedStores>(job);
}

template <Is<Sse41> Family>
DSP_INLINE void Copy(CopyJob job) {
  const bool hasHead = job.length >= 64 && !IsAligned(job.dst, 16);
  if (hasHead) AlignByOverlap<Up, 16>(job);
  if (job.length < 64) return FinishByBits<32>(job);
  const bool sourceAligned = IsAligned(job.src, 16);
  if (job.length >= Sse41AsksCacheFrom && !(hasHead && sourceAligned) && job.length >= SseCacheBytes() / 2) {
    StreamInStretches<64>(job);
  } else if (sourceAligned) {
    return SourceRunsJustAhead(job) ? CopyAligned<Up>(job) : CopyAligned<Down>(job);
  } else {
    BlocksFromUnalignedSource(job);
  }
  FinishByBits<32>(job);
}

}  // namespace

template <class Family>
void* CopyBytes(const void* src, void* dst, int32_t length) {
  Copy<Family>({src, dst, length});
  return dst;
}
DSP_INSTANTIATE(CopyBytes<DSP_FAMILY>);

}  // namespace dsp
