#pragma once

#include "dsp/core/family.h"
#include "dsp/core/types.h"

namespace dsp {

/// Computes an even `count` of outputs of a multirate filter from the tables of multirate_tables.h. The first cycle
/// starts `start` samples past `base`; the result, after whole cycles, is the `start` that continues the sequence.
///
/// Exactly `taps` samples of each window are read. `base` and `dst` need no alignment. Each part of an output is summed
/// in four lanes, two taps at a time from the oldest, and then as (lane 0 + lane 2) + (lane 1 + lane 3).
int32_t FirMrKernel(const ComplexF32* coeffs, const ComplexF32* base, ComplexF32* dst, int32_t count,
                    const int32_t* phaseTable, int32_t upFactor, int32_t start, int32_t taps, int32_t rowStride);
DSP_FAMILY_ALIASES(FirMrKernel);

}  // namespace dsp
