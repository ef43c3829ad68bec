// The sample types, and the few words that every kernel uses.
#pragma once

#include <cstddef>
#include <cstdint>

/// A helper that dissolves into its caller, and so is compiled for the caller's instruction set and leaves no symbol
/// that another family could be linked to.
#define DSP_INLINE [[gnu::always_inline]] inline
/// The same for a lambda; it goes after the parameter list.
#define DSP_INLINE_LAMBDA __attribute__((always_inline))
/// Unrolls the following loop of constant length in full, so that the arrays it indexes can live in registers.
/// Let the loop count for itself: if it advances an enclosing loop's counter, GCC 12 unrolls the enclosing loop
/// instead.
#define DSP_UNROLL _Pragma("GCC unroll 64")

namespace dsp {

struct ComplexF32 {
  float re;
  float im;
};

struct ComplexF64 {
  double re;
  double im;
};

}  // namespace dsp
