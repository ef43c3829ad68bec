#include "dsp/fir/filter.h"

#include <algorithm>

#include "dsp/core/alignment.h"
#include "dsp/core/allocator.h"
#include "dsp/core/memory.h"
#include "dsp/fir/direct_kernel.h"
#include "dsp/fir/multirate_filter.h"
#include "dsp/fir/overlap_save.h"

namespace dsp {
namespace {

// ---- Single-rate filters

constexpr int32_t FftPathFrom = 256;

// A short call is computed in the delay line. A long one computes there only the outputs that need the history, and
// reads the others straight from `src`.
template <class Family>
void FilterDirectly(FirState* state, const ComplexF32* src, ComplexF32* dst, int32_t count) {
  const auto* records = static_cast<const FirDirectTapRecord*>(state->coeffs);
  const int32_t tapsLen = state->tapsLen;
  ComplexF32* history = state->delayLine + state->linePos;
  state->linePos = 0;
  CopyC32<Family>(src, history + tapsLen, std::min(count, state->stageLen));
  if (count <= state->stageLen) {
    FirDirectKernel<Family>(records, history + 1, dst, count, tapsLen);
    MoveC32<Family>(history + count, state->delayLine, tapsLen);
  } else {
    const int32_t staged = RoundUp(tapsLen, FirSrStagedOutputsStep);
    FirDirectKernel<Family>(records, history + 1, dst, staged, tapsLen);
    CopyC32<Family>(src + (count - tapsLen), state->delayLine, tapsLen);
    FirDirectKernel<Family>(records, src + (staged - tapsLen + 1), dst + staged, count - staged, tapsLen);
  }
}

// `decidingCount` is the number of samples by which the path is chosen.
template <class Family>
DspStatus FilterByEitherPath(FirState* state, const ComplexF32* src, ComplexF32* dst, int32_t count,
                             int32_t decidingCount) {
  if (decidingCount >= FftPathFrom && state->fftLen > 0) return FirFilterFft<Family>(state, src, dst, count);
  FilterDirectly<Family>(state, src, dst, count);
  return StatusOk;
}

// In place, a chunk's path is chosen by the samples that follow it, so the last chunk is always computed directly.
template <class Family>
DspStatus FilterSingleRate(FirState* state, const ComplexF32* src, ComplexF32* dst, int32_t count) {
  if (src != dst) return FilterByEitherPath<Family>(state, src, dst, count, count);
  for (int32_t remaining = count; remaining > 0;) {
    const int32_t chunk = std::min(remaining, FirSrWorkAreaLen<Family>);
    remaining -= chunk;
    const DspStatus status = FilterByEitherPath<Family>(state, dst, state->workArea, chunk, remaining);
    if (status != StatusOk) return status;
    CopyC32<Family>(state->workArea, dst, chunk);
    dst += chunk;
  }
  return StatusOk;
}

// ---- Multirate filters

// With no more outputs than inputs, the outputs of a chunk cover only inputs that have been read.
template <class Family>
void ResampleInChunks(FirState* state, ComplexF32* data, int32_t iterations) {
  const int32_t chunkIterations = FirMrWorkAreaLen / state->upFactor;
  for (int32_t done = 0; done < iterations; done += chunkIterations) {
    const int32_t chunk = std::min(chunkIterations, iterations - done);
    FirMrFilter<Family>(state, data + done * state->downFactor, state->workArea, chunk);
    CopyC32<Family>(state->workArea, data + done * state->upFactor, chunk * state->upFactor);
  }
}

template <class Family>
DspStatus ResampleFromCopy(FirState* state, ComplexF32* data, int32_t iterations) {
  const int32_t inputs = iterations * state->downFactor;
  ComplexF32* copy = MallocC32(inputs);
  if (copy == nullptr) return StatusNoMemory;
  CopyC32<Family>(data, copy, inputs);
  FirMrFilter<Family>(state, copy, data, iterations);
  FreeAligned(copy);
  return StatusOk;
}

template <class Family>
DspStatus FilterMultirate(FirState* state, const ComplexF32* src, ComplexF32* dst, int32_t iterations) {
  const int64_t longerSide = int64_t{iterations} * std::max(state->upFactor, state->downFactor);
  if (!IsValidCount<ComplexF32>(longerSide)) return StatusBadLength;
  if (src != dst) return FirMrFilter<Family>(state, src, dst, iterations);
  if (state->upFactor > state->downFactor || state->upFactor > FirMrWorkAreaLen) {
    return ResampleFromCopy<Family>(state, dst, iterations);
  }
  ResampleInChunks<Family>(state, dst, iterations);
  return StatusOk;
}

}  // namespace

template <class Family>
DspStatus FirFilter(const ComplexF32* src, ComplexF32* dst, int32_t iterations, FirState* state) {
  if (state == nullptr || src == nullptr || dst == nullptr) return StatusNullPointer;
  if (iterations <= 0) return StatusBadLength;
  if (state->tag == FirTagSingleRate) return FilterSingleRate<Family>(state, src, dst, iterations);
  if (state->tag == FirTagMultirate) return FilterMultirate<Family>(state, src, dst, iterations);
  return StatusWrongObject;
}
DSP_INSTANTIATE(FirFilter<DSP_FAMILY>);

}  // namespace dsp
