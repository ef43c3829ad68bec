#pragma once

#include "dsp/core/types.h"

namespace dsp {

/// The transform of one point, in every family and both directions: a copy, bit for bit.
void Dft1C32(const ComplexF32* src, ComplexF32* dst);

}  // namespace dsp
