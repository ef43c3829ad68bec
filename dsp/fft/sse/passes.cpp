/*
 * Transforms bit-reversed points in place: every pass but the last runs in a scratch, and the last
 * writes natural order back over `data`, interleaved or split.
 */
#include "dsp/fft/common/engine.h"
#include "dsp/fft/sse/reversed_runs.h"

namespace dsp {

using namespace sse;

template <SseFamily Engine, Direction D>
void FftPassesC32(ComplexF32* data, int32_t length, const float* twiddles, void* work, int32_t interleave) {
  // Aligned data is its own scratch, and `work` is then untouched.
  ComplexF32* scratch = VectorAligned(data) ? data : static_cast<ComplexF32*>(work);
  const Stage stage = PassesOverRuns<D>(Engine{}, InterleavedSource<>{data}, length, twiddles, scratch);
  if (interleave == 1) {
    LastPassInto<D, InterleavedSink>(scratch, length, stage, data);
  } else {
    LastPassInto<D, SplitSink>(scratch, length, stage, data);
  }
}
DSP_INSTANTIATE_ENGINE(FftPassesC32, Sse2);
DSP_INSTANTIATE_ENGINE(FftPassesC32, Sse3);

}  // namespace dsp
