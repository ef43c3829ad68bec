/*
 * Moves bytes between ranges that may overlap, with a Move overload for each group of families.
 * SafeHeading picks the end to start from, so that no source byte is overwritten before it is
 * read. Some upward moves go to the copy routines, which must therefore bear a destination that
 * overlaps its source from below.
 */
#include "dsp/core/copy.h"
#include "dsp/core/pieces.h"

namespace dsp {
namespace {

// The next `bytes` bytes, fewer than twice `Largest`: pieces down to a word, and then single bytes.
template <Heading H, int Largest>
DSP_INLINE void WordsThenBytes(CopyJob& job, int32_t bytes) {
  ByBits<H, Largest, 4, InEights>(job, bytes);
  Blocks<H, 1>(job, bytes & 3);
}

template <Heading H>
DSP_INLINE void MoveIn32ByteBlocks(CopyJob job) {
  // The head takes at most 15 bytes, so at least 49 remain for the blocks, whose stores need the
  // 16-byte boundary.
  if (job.length >= 64) {
    WordsThenBytes<H, 8>(job, HeadBytes<H>(job, 16));
    BlocksFromBestLoads<H, 32>(job);
  }
  WordsThenBytes<H, 32>(job, job.length);
}

DSP_INLINE void MoveDownInBlockPairs(CopyJob job) {
  // With a head of 31 bytes, a job of 128 drops to 97, skips the loop and ends as 64, 32 and 1.
  if (job.length >= 128) ByBits<Down, 16, 1>(job, HeadBytes<Down>(job, 32));
  while (job.length >= 128) {
    Piece<Down, 64>(job);
    Piece<Down, 64>(job);
  }
  ByBits<Down, 64, 1>(job);
}

template <Is<Sse2> Family>
DSP_INLINE void Move(CopyJob job) {
  if (job.src == job.dst) return;
  SafeHeading(job) == Up ? MoveIn32ByteBlocks<Up>(job) : MoveIn32ByteBlocks<Down>(job);
}

template <Is<Sse3, Sse41> Family>
DSP_INLINE void Move(CopyJob job) {
  MoveBytesKernel<Sse3>(job.src, job.dst, job.length);
}

template <Is<Avx> Family>
DSP_INLINE void Move(CopyJob job) {
  if (SafeHeading(job) == Down || job.length < LongCopyFrom) {
    MoveBytesKernel<Family>(job.src, job.dst, job.length);
  } else {
    CopyBytesLong(job.src, job.dst, job.length);
  }
}

template <Is<Avx2> Family>
DSP_INLINE void Move(CopyJob job) {
  if (SafeHeading(job) == Down) {
    MoveDownInBlockPairs(job);
  } else if (job.length < LongCopyFrom) {
    CopyBytesShort<Family>(job.src, job.dst, job.length);
  } else {
    CopyBytesLong(job.src, job.dst, job.length);
  }
}

}  // namespace

template <class Family>
void MoveBytes(const void* src, void* dst, int32_t length) {
  Move<Family>({src, dst, length});
}
DSP_INSTANTIATE(MoveBytes<DSP_FAMILY>);

}  // namespace dsp
