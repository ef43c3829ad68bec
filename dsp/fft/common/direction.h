// The two directions of a transform, and the macros that give a routine its name in each.
#pragma once

#include "dsp/core/family.h"

namespace dsp {

/// Forward is X[k] = Σ x[n]·exp(−2πi·nk/N), and inverse the same with exp(+2πi·nk/N). Neither divides by N. Tables
/// always hold the forward factors; the inverse conjugates them as it multiplies.
enum class Direction { Forward, Inverse };

}  // namespace dsp

/// Emits both directions of a template <class Family, Direction D> for the family being compiled.
#define DSP_INSTANTIATE_DIRECTIONS(Routine)                 \
  DSP_INSTANTIATE(Routine<DSP_FAMILY, Direction::Forward>); \
  DSP_INSTANTIATE(Routine<DSP_FAMILY, Direction::Inverse>)

// FftFwdStemSse2 is FftStem<Sse2, Direction::Forward>, FftInvStemSse2 its inverse, and so on.
#define DSP_FFT_NAMES(Stem, Family)                                               \
  DSP_INSTANCE_NAME(FftFwd##Stem##Family, Fft##Stem<Family, Direction::Forward>); \
  DSP_INSTANCE_NAME(FftInv##Stem##Family, Fft##Stem<Family, Direction::Inverse>)
#define DSP_FFT_AVX_NAMES(Stem) \
  DSP_FFT_NAMES(Stem, Avx);     \
  DSP_FFT_NAMES(Stem, Avx2)
#define DSP_FFT_FAMILY_NAMES(Stem) \
  DSP_FFT_NAMES(Stem, Sse2);       \
  DSP_FFT_NAMES(Stem, Sse3);       \
  DSP_FFT_NAMES(Stem, Sse41);      \
  DSP_FFT_AVX_NAMES(Stem)
