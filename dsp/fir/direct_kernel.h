// The complex FIR filter straight from its definition, a block of outputs at a time.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/types.h"

namespace dsp {

/// A tap c, laid out so that two samples are multiplied by it without rearranging it:
///
///     (re0, im0, re1, im1) · ( c.re, c.re,  c.re, c.re)    the A-product: the samples times `a`
///   + (im0, re0, im1, re1) · (−c.im, c.im, −c.im, c.im)    the B-product: their parts exchanged, times `b`
struct FirDirectTapRecord {
  float a[4];
  float b[4];
};

DSP_INLINE constexpr FirDirectTapRecord MakeDirectTapRecord(ComplexF32 tap) {
  return {{tap.re, tap.re, tap.re, tap.re}, {-tap.im, tap.im, -tap.im, tap.im}};
}

/// The kernel of the SSE families, which finishes a pair of outputs before it starts the next.
void FirDirectByPairs(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t count,
                      int32_t tapsLen);

/// The kernel of the AVX families, which adds four taps at a time to the whole of `dst`.
template <class Family>
void FirDirectByPasses(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t count,
                       int32_t tapsLen);

/// dst[i] = Σ src[i + k]·taps[tapsLen − 1 − k] over k < tapsLen, for count ≥ 0 outputs and tapsLen ≥ 1.
///
/// Exactly count + tapsLen − 1 samples are read, or none for a count of 0, and `dst` overlaps neither them nor the
/// taps. The SSE families need `taps` on a 16-byte boundary. The samples may lie anywhere, but their addresses can
/// change the order of the additions and so the last bits. Nothing is tested.
template <class Family>
inline constexpr auto& FirDirectKernel = FirDirectByPasses<Family>;
template <SseFamily Family>
inline constexpr auto& FirDirectKernel<Family> = FirDirectByPairs;
DSP_NAME(FirDirectKernelSse2, FirDirectKernel<Sse2>);
DSP_NAME(FirDirectKernelSse3, FirDirectKernel<Sse3>);
DSP_NAME(FirDirectKernelSse41, FirDirectKernel<Sse41>);
DSP_NAME(FirDirectKernelAvx, FirDirectKernel<Avx>);
DSP_NAME(FirDirectKernelAvx2, FirDirectKernel<Avx2>);

}  // namespace dsp
