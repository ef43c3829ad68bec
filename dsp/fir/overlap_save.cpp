// Overlap-save. A product of spectra is a circular convolution, which equals the filter's output wherever the taps do
// not wrap around. So each block repeats the last tapsLen − 1 inputs, and their results are dropped:
//
//   before:  | overlap: tapsLen − 1 | new inputs    | zeros, where the call ends |
//   after:   | wrapped around       | their outputs | ...                        |
#include "dsp/fir/overlap_save.h"

#include <algorithm>

#include "dsp/core/arithmetic.h"
#include "dsp/core/memory.h"
#include "dsp/fft/transform.h"

namespace dsp {
namespace {

// Convolves the fftLen samples at `block` with the taps, and delivers the first `outputs` results after the overlap.
template <class Family>
DspStatus ConvolveBlock(const FirState& state, const ComplexF32* block, ComplexF32* dst, int32_t outputs) {
  DspStatus status = FftC32<Family, Direction::Forward>(block, state.fftBlock, state.fftSpec, state.fftWork);
  if (status != StatusOk) return status;
  MulC32InPlaceChecked<Family>(state.tapsSpectrum, state.fftBlock, state.fftLen);
  status = FftC32<Family, Direction::Inverse>(state.fftBlock, state.fftBlock, state.fftSpec, state.fftWork);
  if (status != StatusOk) return status;
  CopyC32<Family>(state.fftBlock + (state.tapsLen - 1), dst, outputs);
  return StatusOk;
}

// Fills fftBlock from `first` on with `count` samples and then zeros.
template <class Family>
void FillBlock(const FirState& state, int32_t first, const ComplexF32* samples, int32_t count) {
  CopyC32<Family>(samples, state.fftBlock + first, count);
  ZeroC32<Family>(state.fftBlock + first + count, state.fftLen - first - count);
}

}  // namespace

template <class Family>
DspStatus FirFilterFft(FirState* state, const ComplexF32* src, ComplexF32* dst, int32_t count) {
  const int32_t historyLen = state->tapsLen;
  const int32_t overlap = historyLen - 1;
  const int32_t blockOutputs = state->fftLen - overlap;

  CopyC32<Family>(state->delayLine + state->linePos + 1, state->fftBlock, overlap);
  state->linePos = 0;
  FillBlock<Family>(*state, overlap, src, std::min(count, blockOutputs));
  if (count <= blockOutputs) {
    CopyC32<Family>(state->fftBlock + (count - 1), state->delayLine, historyLen);
    return ConvolveBlock<Family>(*state, state->fftBlock, dst, count);
  }

  DspStatus status = ConvolveBlock<Family>(*state, state->fftBlock, dst, blockOutputs);
  if (status != StatusOk) return status;
  CopyC32<Family>(src + (count - historyLen), state->delayLine, historyLen);

  // From here on the overlap lies in `src` too, and only the blocks near its end are copied.
  for (int32_t due = count - blockOutputs; due > 0 && status == StatusOk; due -= blockOutputs) {
    const int32_t done = count - due;
    const int32_t outputs = std::min(due, blockOutputs);
    const ComplexF32* block = src + (done - overlap);
    if (due < state->fftLen) {
      FillBlock<Family>(*state, 0, block, overlap + outputs);
      block = state->fftBlock;
    }
    status = ConvolveBlock<Family>(*state, block, dst + done, outputs);
  }
  return status;
}
DSP_INSTANTIATE(FirFilterFft<DSP_FAMILY>);

}  // namespace dsp
