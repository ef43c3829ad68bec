#include "dsp/core/copy.h"
#include "dsp/core/pieces.h"

namespace dsp {
namespace {

constexpr int32_t Avx2AlignsFrom = 225;

template <Is<Avx> Family>
DSP_INLINE void Copy(CopyJob job) {
  Blocks<Up, 64, InSixteens>(job);
  ByBits<Up, 32, 1, InSixteens>(job);
}

// The head goes in single bytes and not in one overlapping piece, because moves come this way too.
template <Is<Avx2> Family>
DSP_INLINE void Copy(CopyJob job) {
  if (job.length < 128) return ByBits<Up, 64, 1>(job);
  if (job.length >= Avx2AlignsFrom) Blocks<Up, 1>(job, HeadBytes<Up>(job, 32));
  Blocks<Up, 64>(job);
  Blocks<Up, 16>(job);
  Blocks<Up, 1>(job);
}

}  // namespace

template <class Family>
void* CopyBytesShort(const void* src, void* dst, int32_t length) {
  Copy<Family>({src, dst, length});
  return dst;
}
DSP_INSTANTIATE(CopyBytesShort<DSP_FAMILY>);

}  // namespace dsp
