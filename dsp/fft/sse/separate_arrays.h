// The medium transform and the passes for points held as one array of real parts and one of imaginary parts.
//
// They read the tables of their engine's FftMediumC32 and give its results bit for bit. The arrays need no alignment,
// and outputs may overlap inputs in any way. `work` holds `length` points, is aligned to 16 bytes and is always used.
// Nothing is tested and nothing is scaled.
#pragma once

#include "dsp/fft/common/engine.h"

namespace dsp {

/// The whole transform, natural order in and out, of a power of two of points from 8 on. Eight points need neither the
/// tables nor `work`.
template <SseFamily Engine, Direction D>
void FftMediumReIm(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, int32_t length,
                   const float* twiddles, const int32_t* indexTable, void* work);
DSP_FFT_NAMES(MediumReIm, Sse2);
DSP_FFT_SSE3_NAMES(MediumReIm);

/// The transform in place, from bit-reversed to natural order, of a power of two of points from 32 on.
template <SseFamily Engine, Direction D>
void FftPassesReIm(float* re, float* im, int32_t length, const float* twiddles, void* work);
DSP_FFT_NAMES(PassesReIm, Sse2);
DSP_FFT_SSE3_NAMES(PassesReIm);

}  // namespace dsp
