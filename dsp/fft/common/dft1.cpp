#include "dsp/fft/common/dft1.h"

#include "dsp/core/vector.h"

namespace dsp {

void Dft1C32(const ComplexF32* src, ComplexF32* dst) { Store(dst, Load<uint64_t>(src)); }

}  // namespace dsp
