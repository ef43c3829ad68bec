/*
 * Retires a specification together with its tables, which share its block.
 */
#include "dsp/core/allocator.h"
#include "dsp/fft/spec_init.h"

namespace dsp {

DspStatus FftSpecFree(FftSpecC32* spec) {
  if (spec == nullptr) return StatusNullPointer;
  if (spec->id != FftSpecTag) return StatusWrongObject;
  // Written first, because the free takes the record too.
  spec->id = 0;
  if (spec->ownerFlag == 1) FreeAligned(spec);
  return StatusOk;
}

}  // namespace dsp
