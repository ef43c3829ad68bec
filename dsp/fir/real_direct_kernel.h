// The real FIR filter straight from its definition, a block of outputs at a time.
#pragma once

#include "dsp/core/types.h"

namespace dsp {

/// A tap t as (t, t, t, t), which multiplies four consecutive samples at once.
struct FirDirectTapRecordF32 {
  float copies[4];
};

/// dst[i] = Σ src[i + k]·taps[tapsLen − 1 − k] over k < tapsLen, for `count` outputs. Unless both numbers are positive
/// it does nothing.
///
/// Exactly count + tapsLen − 1 samples are read, and `dst` overlaps neither them nor the taps. `taps` lies on a 16-byte
/// boundary. `src` and `dst` may lie at any byte, but the address of `dst` can change the last bits.
void FirDirectKernelF32Sse2(const FirDirectTapRecordF32* taps, const float* src, float* dst, int32_t count,
                            int32_t tapsLen);

}  // namespace dsp
