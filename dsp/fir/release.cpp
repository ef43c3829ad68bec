/*
 * Tears down a filter of either kind.
 */
#include "dsp/fir/release.h"

#include "dsp/core/allocator.h"
#include "dsp/fft/spec_init.h"

namespace dsp {

DspStatus FirRelease(FirState* state) {
  if (state == nullptr) return StatusNullPointer;
  if (state->tag != FirTagSingleRate && state->tag != FirTagMultirate) return StatusWrongObject;
  if (state->ownsBlock == 0) return StatusOk;
  // The pointer to the specification lies in the block itself, so this must come first.
  if (state->fftSpec != nullptr) FftSpecFree(state->fftSpec);
  FreeAligned(state);
  return StatusOk;
}

}  // namespace dsp
