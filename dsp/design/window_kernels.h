// The kernels of the windows in windows.h, for real and complex arrays at any alignment. They test nothing.
//
// A `low` pointer addresses the first element and a `high` pointer the last. A kernel that takes `half` weights that
// many elements at each end, at least one. A kernel that takes a source weights count/2 elements at each end, at least
// one, and copies the centre of an odd count; its source and destination are the same or do not overlap. Both parts of
// a complex element take the same weight.
//
// The caller supplies the cosines of θ = 2π/(count − 1):
//   scaledCos        amplitude·cos θ, with the window's amplitude below
//   twiceCos         2·cos θ
//   twiceCosDoubled  2·cos 2θ
//
// The real Hamming and Hann kernels and the SSE families' Blackman kernels need the x87 unit at its full precision,
// which the caller sets: see windows.h.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/types.h"

namespace dsp {

inline constexpr double HammingAmplitude = 0.46;
inline constexpr double HannAmplitude = 0.5;
inline constexpr double BlackmanAmplitude = 0.5;

// ---- Hamming and Hann

void WinHammingF64InPlaceKernel(double* low, double* high, int32_t half, double twiceCosDoubled, double scaledCos,
                                double twiceCos);
DSP_FAMILY_ALIASES(WinHammingF64InPlaceKernel);

void WinHammingF64Kernel(const double* srcLow, const double* srcHigh, double* dstLow, double* dstHigh, int32_t count,
                         double twiceCosDoubled, double scaledCos, double twiceCos);
DSP_FAMILY_ALIASES(WinHammingF64Kernel);

void WinHammingC64InPlaceKernel(ComplexF64* low, ComplexF64* high, int32_t half, double twiceCos, double scaledCos);
DSP_FAMILY_ALIASES(WinHammingC64InPlaceKernel);

void WinHammingC64Kernel(const ComplexF64* srcLow, const ComplexF64* srcHigh, ComplexF64* dstLow, ComplexF64* dstHigh,
                         int32_t count, double scaledCos, double twiceCos);
DSP_FAMILY_ALIASES(WinHammingC64Kernel);

decltype(WinHammingF64InPlaceKernel) WinHannF64InPlaceKernel;
DSP_FAMILY_ALIASES(WinHannF64InPlaceKernel);

decltype(WinHammingF64Kernel) WinHannF64Kernel;
DSP_FAMILY_ALIASES(WinHannF64Kernel);

decltype(WinHammingC64InPlaceKernel) WinHannC64InPlaceKernel;
DSP_FAMILY_ALIASES(WinHannC64InPlaceKernel);

decltype(WinHammingC64Kernel) WinHannC64Kernel;
DSP_FAMILY_ALIASES(WinHannC64Kernel);

// ---- Bartlett in the SSE families. `step` is 2/(count − 1), and the ends are multiplied by 0.

void WinBartlettF64InPlaceKernel(double* low, double* high, int32_t half, double step);
DSP_SSE_ALIASES(WinBartlettF64InPlaceKernel);

void WinBartlettF64Kernel(const double* srcLow, const double* srcHigh, double* dstLow, double* dstHigh, int32_t count,
                          double step);
DSP_SSE_ALIASES(WinBartlettF64Kernel);

void WinBartlettC64InPlaceKernel(ComplexF64* low, ComplexF64* high, int32_t half, double step);
DSP_SSE_ALIASES(WinBartlettC64InPlaceKernel);

void WinBartlettC64Kernel(const ComplexF64* srcLow, const ComplexF64* srcHigh, ComplexF64* dstLow, ComplexF64* dstHigh,
                          int32_t count, double step);
DSP_SSE_ALIASES(WinBartlettC64Kernel);

// ---- Blackman in the SSE families. From a count of 1026 they work in the x87 unit's extended precision.

void WinBlackmanF64Kernel(const double* srcLow, const double* srcHigh, double* dstLow, double* dstHigh, int32_t count,
                          double alpha, double scaledCos, double twiceCos, double twiceCosDoubled);
DSP_SSE_ALIASES(WinBlackmanF64Kernel);

void WinBlackmanC64Kernel(const ComplexF64* srcLow, const ComplexF64* srcHigh, ComplexF64* dstLow, ComplexF64* dstHigh,
                          int32_t count, double alpha, double scaledCos, double twiceCos);
DSP_SSE_ALIASES(WinBlackmanC64Kernel);

// ---- The AVX families' own Bartlett and Blackman: a whole array of at least 3 elements, in double throughout.

/// From a count of 225 the last bits of the weights depend on where the array lies.
template <class Family>
void WinBartlettF64InPlaceKernel(double* data, int32_t count);
DSP_AVX_NAMES(WinBartlettF64InPlaceKernel);

template <class Family>
void WinBlackmanF64InPlaceKernel(double* data, int32_t count, double alpha);
DSP_AVX_NAMES(WinBlackmanF64InPlaceKernel);

}  // namespace dsp
