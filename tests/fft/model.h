// Scalar complex arithmetic with one rounding per operation, from which the tests model the transforms.
#pragma once

#include <array>

#include "dsp/fft/common/roots.h"
#include "tests/fft/reference.h"

namespace dsp::test::model {

inline constexpr Direction Directions[] = {Direction::Forward, Direction::Inverse};

inline ComplexF32 operator+(ComplexF32 a, ComplexF32 b) { return {a.re + b.re, a.im + b.im}; }
inline ComplexF32 operator-(ComplexF32 a, ComplexF32 b) { return {a.re - b.re, a.im - b.im}; }
inline ComplexF32 operator*(ComplexF32 z, float factor) { return {z.re * factor, z.im * factor}; }

/// z·w forward, z·conj(w) inverse.
inline ComplexF32 Times(ComplexF32 z, ComplexF32 w, Direction direction) {
  if (direction == Direction::Inverse) w.im = -w.im;
  return {z.re * w.re - z.im * w.im, z.re * w.im + z.im * w.re};
}

/// −i·z forward, +i·z inverse.
inline ComplexF32 Turned(ComplexF32 z, Direction direction) {
  return direction == Direction::Forward ? ComplexF32{z.im, -z.re} : ComplexF32{-z.im, z.re};
}

/// The 4-point transform, with its four terms multiplied by `factor`.
inline std::array<ComplexF32, 4> Butterfly(const std::array<ComplexF32, 4>& x, Direction direction, float factor = 1) {
  const ComplexF32 evenSum = (x[0] + x[2]) * factor;
  const ComplexF32 evenDiff = (x[0] - x[2]) * factor;
  const ComplexF32 oddSum = (x[1] + x[3]) * factor;
  const ComplexF32 oddDiff = Turned(x[1] - x[3], direction) * factor;
  return {evenSum + oddSum, evenDiff + oddDiff, evenSum - oddSum, evenDiff - oddDiff};
}

}  // namespace dsp::test::model
