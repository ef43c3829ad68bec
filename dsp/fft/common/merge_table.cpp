/*
 * Computes each merge factor from its own exponent, so rounding errors do not accumulate.
 */
#include "dsp/fft/common/merge.h"
#include "dsp/fft/common/roots.h"

namespace dsp {

void MergeTwiddleTable::Build(int32_t count, ComplexF32* entries) {
  for (int32_t exponent = 0; exponent < Entries(count); ++exponent) entries[exponent] = RootOfUnity(exponent, count);
}

}  // namespace dsp
