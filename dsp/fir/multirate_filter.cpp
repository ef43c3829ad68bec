// Whole cycles of outputs go to the kernel, and the rest are computed one by one.
//
// The kernel reads tapsPerPhase samples of every window. Where a row ends in a zero, the last of them can be the
// sample after the call's last input, which each route has to allow for.
#include "dsp/fir/multirate_filter.h"

#include <algorithm>

#include "dsp/core/memory.h"
#include "dsp/core/vector.h"
#include "dsp/fir/multirate_kernel.h"
#include "dsp/fir/multirate_tables.h"

namespace dsp {
namespace {

int32_t CycleOutputs(const FirState& state) { return FirMrCycleIterations * state.upFactor; }

int32_t ComputeCycles(const FirState& state, const ComplexF32* base, int32_t start, ComplexF32* dst, int32_t count) {
  return FirMrKernel(static_cast<const ComplexF32*>(state.coeffs), base, dst, count, state.phaseTable, state.upFactor,
                     start, state.tapsPerPhase, state.rowStride);
}

ComplexF32 OneOutput(const ComplexF32* window, FirMrRow row, int32_t taps) {
  ComplexF32 sum = {0.0f, 0.0f};
  for (int32_t tap = 0; tap < taps; ++tap) {
    const auto x = Load<ComplexF32>(window + tap);
    const auto [re, minusIm] = row.forReal[tap];
    sum.re += MulAdd(x.im, minusIm, x.re * re);
    sum.im += MulSub(x.im, re, x.re * minusIm);
  }
  return sum;
}

// Any number of outputs from the start of a cycle. Nothing is read from base[end] on.
void ComputeTail(const FirState& state, const ComplexF32* base, int32_t start, int32_t end, ComplexF32* dst,
                 int32_t count) {
  const FirMrPhaseTable phases = {state.phaseTable, CycleOutputs(state)};
  const FirMrCoeffTable rows = {static_cast<const ComplexF32*>(state.coeffs), CycleOutputs(state), state.rowStride};
  int32_t position = start;
  for (int32_t i = 0, output = 0; i < count; ++i) {
    position += phases.SamplesToWindow(output);
    Store(dst + i, OneOutput(base + position, rows.Row(output), std::min(state.tapsPerPhase, end - position)));
    if (++output == phases.cycleOutputs) {
      position += phases.SamplesToNextCycle();
      output = 0;
    }
  }
}

// All the inputs fit behind the history.
template <class Family>
void FilterShortCall(const FirState& state, const ComplexF32* src, int32_t inputs, ComplexF32* dst, int32_t outputs) {
  ComplexF32* line = state.delayLine;
  const int32_t end = state.tapsPerPhase + inputs;
  CopyC32<Family>(src, line + state.tapsPerPhase, inputs);
  // An earlier call may have left a NaN or an infinity here, which even a zero coefficient would pass on.
  line[end] = {};

  const int32_t inCycles = outputs - outputs % CycleOutputs(state);
  const int32_t tailStart = ComputeCycles(state, line, 0, dst, inCycles);
  ComputeTail(state, line, tailStart, end, dst + inCycles, outputs - inCycles);
  MoveC32<Family>(line + inputs, line, state.tapsPerPhase);
}

// Only the outputs that need the history come from the delay line; the others are read straight from `src`.
template <class Family>
void FilterLongCall(const FirState& state, const ComplexF32* src, int32_t inputs, ComplexF32* dst, int32_t outputs) {
  ComplexF32* line = state.delayLine;
  const int32_t historyLen = state.tapsPerPhase;
  CopyC32<Family>(src, line + historyLen, state.stageLen);
  const int32_t srcStart = ComputeCycles(state, line, 0, dst, state.stagedOutputs) - historyLen;
  MoveC32<Family>(src + (inputs - historyLen), line, historyLen);

  // The last whole cycle is left to the tail, which stops at the end of `src`.
  const int32_t wholeCycles = (outputs - state.stagedOutputs) / CycleOutputs(state);
  const int32_t inCycles = std::max(wholeCycles - 1, 0) * CycleOutputs(state);
  const int32_t tailStart = ComputeCycles(state, src, srcStart, dst + state.stagedOutputs, inCycles);
  const int32_t done = state.stagedOutputs + inCycles;
  ComputeTail(state, src, tailStart, inputs, dst + done, outputs - done);
}

}  // namespace

template <class Family>
DspStatus FirMrFilter(FirState* state, const ComplexF32* src, ComplexF32* dst, int32_t iterations) {
  const int32_t inputs = iterations * state->downFactor;
  const int32_t outputs = iterations * state->upFactor;
  if (inputs > state->stageLen) {
    FilterLongCall<Family>(*state, src, inputs, dst, outputs);
  } else {
    FilterShortCall<Family>(*state, src, inputs, dst, outputs);
  }
  return StatusOk;
}
DSP_INSTANTIATE(FirMrFilter<DSP_FAMILY>);

}  // namespace dsp
