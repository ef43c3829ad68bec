// The scalar model's words for the AVX families, of which one fuses some products.
#pragma once

#include <cmath>

#include "tests/fft/model.h"

namespace dsp::test::model {

/// How one family computes in one direction. Unfused, its products and its radix-4 passes are the SSE families' too.
struct AvxArithmetic {
  Direction direction;
  bool fuses;

  /// a·b + c
  ComplexF32 MulAdd(ComplexF32 a, float b, ComplexF32 c) const {
    return fuses ? ComplexF32{Fused(a.re, b, c.re), Fused(a.im, b, c.im)} : a * b + c;
  }

  /// z·w forward, z·conj(w) inverse. The products with the real part of w are the fused ones.
  ComplexF32 Times(ComplexF32 z, ComplexF32 w) const {
    const ComplexF32 sineProducts = {z.im * (0.0f - w.im), z.re * w.im};
    return MulAdd(z, w.re, sineProducts * (direction == Direction::Forward ? 1 : -1));
  }

  /// a·factor + b·factor and a·factor − b·factor
  std::array<ComplexF32, 2> SumAndDifference(ComplexF32 a, ComplexF32 b, float factor) const {
    return {MulAdd(a, factor, b * factor), MulAdd(a, factor, b * -factor)};
  }

  /// The transform of 4 or 8 points, with `factor` folded into its first additions.
  Samples Dft(const Samples& x, float factor = 1) const { return x.size() == 4 ? Dft4(x, factor) : Dft8(x, factor); }

  Samples Dft4(const Samples& x, float factor) const {
    const auto [sum02, diff02] = SumAndDifference(x[0], x[2], factor);
    const auto [sum13, diff13] = SumAndDifference(x[1], x[3], factor);
    return {sum02 + sum13, diff02 + Turned(diff13, direction), sum02 - sum13, diff02 - Turned(diff13, direction)};
  }

  Samples Dft8(const Samples& x, float factor) const {
    const auto [sum04, diff04] = SumAndDifference(x[0], x[4], factor);
    const auto [sum62, diff62] = SumAndDifference(x[6], x[2], factor);
    const auto [sum15, diff15] = SumAndDifference(x[1], x[5], factor);
    const auto [sum73, diff73] = SumAndDifference(x[7], x[3], factor);
    const auto [plus, minus] = SumAndDifference(diff73, diff15, std::sqrt(0.5f));
    const std::array left = {sum04 + sum62, diff04 + plus, sum04 - sum62, diff04 - plus};
    const std::array right = {sum73 + sum15, Turned(diff62 + minus, direction), Turned(sum73 - sum15, direction),
                              Turned(minus - diff62, direction)};
    return {left[0] + right[0], left[1] - right[1], left[2] - right[2], left[3] - right[3],
            left[0] - right[0], left[3] + right[3], left[2] + right[2], left[1] + right[1]};
  }
};

/// One radix-4 pass over interleaved samples, in groups of 4·quarter points.
inline Samples Radix4Stage(const AvxArithmetic& arithmetic, Samples x, int quarter) {
  for (int k = 0; k < quarter; ++k) {
    const std::array w = {RootOfUnity(k, 4 * quarter), RootOfUnity(2 * k, 4 * quarter),
                          RootOfUnity(3 * k, 4 * quarter)};
    for (size_t first = k; first < x.size(); first += 4 * quarter) {
      const auto leg = [&](int index, int power) { return arithmetic.Times(x[first + index * quarter], w[power - 1]); };
      const auto y = Butterfly({x[first], leg(2, 1), leg(1, 2), leg(3, 3)}, arithmetic.direction);
      for (int index = 0; index < 4; ++index) x[first + index * quarter] = y[index];
    }
  }
  return x;
}

}  // namespace dsp::test::model
