/*
 * Moves bytes between ranges that may overlap, from the end that SafeHeading names, in blocks of
 * 32 bytes, or of 64 if both ranges are aligned.
 */
#include "dsp/core/copy.h"
#include "dsp/core/pieces.h"

namespace dsp {
namespace {

template <Heading H>
DSP_INLINE void Move(CopyJob job) {
  // Either way, 37 bytes split into 32, 4 and 1 from the low end.
  if (job.length < 64) return H == Up ? ByBits<Up, 32, 1, InEights>(job) : ByBits<Down, 1, 32, InEights>(job);
  if (IsAligned(job.src, 16) && IsAligned(job.dst, 16)) return CopyAligned<H>(job);
  AlignByBits<H, 16>(job);
  BlocksFromBestLoads<H, 32>(job);
  ByBits<H, 16, 1, InEights>(job);
}

}  // namespace

template <class Family>
void MoveBytesKernel(const void* src, void* dst, int32_t length) {
  if (src == dst) return;
  const CopyJob job(src, dst, length);
  SafeHeading(job) == Up ? Move<Up>(job) : Move<Down>(job);
}
DSP_INSTANTIATE(MoveBytesKernel<DSP_FAMILY>);

}  // namespace dsp
