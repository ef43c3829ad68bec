/*
 * Computes the expected transforms in double precision with a recursive radix-2 algorithm, and
 * rearranges samples between natural, bit-reversed, interleaved and split order. The roots are
 * computed once per call for the whole length, and each level of the recursion strides through
 * them.
 */
#include "tests/fft/reference.h"

#include <numbers>

namespace dsp::test {
namespace {

// The textbook recursion. `roots` holds the first half of the roots of unity of the whole length.
void Transform(const ComplexF32* input, size_t stride, size_t length, const ExactSamples& roots, Exact* output) {
  if (length == 1) {
    *output = Widen(*input);
    return;
  }
  const size_t half = length / 2;
  Transform(input, 2 * stride, half, roots, output);
  Transform(input + stride, 2 * stride, half, roots, output + half);
  for (size_t k = 0; k < half; ++k) {
    // At each level length × stride is the whole length, so the k-th root of this length is entry
    // k · stride: for 4 points out of 8, k = 1 takes entry 2.
    const Exact odd = output[half + k] * roots[k * stride];
    output[half + k] = output[k] - odd;
    output[k] += odd;
  }
}

// Transposes every run of rows × columns floats.
Samples Transposed(const Samples& samples, size_t rows, size_t columns) {
  Samples result(samples.size());
  const auto* from = reinterpret_cast<const float*>(samples.data());
  auto* to = reinterpret_cast<float*>(result.data());
  for (size_t i = 0; i < 2 * samples.size(); ++i) {
    const size_t place = i % (rows * columns);
    // With 4 rows and 2 columns, float 3, the imaginary part of sample 1, moves to 3 % 2 · 4 + 3 /
    // 2 = 5. The float count must be a multiple of rows × columns, or the last run could write
    // past the end.
    to[i - place + place % columns * rows + place / columns] = from[i];
  }
  return result;
}

}  // namespace

ExactSamples ReferenceTransform(const Samples& input, Direction direction, double factor) {
  const size_t length = input.size();
  const double step = (direction == Direction::Forward ? -2 : 2) * std::numbers::pi / length;
  ExactSamples roots(length / 2);
  for (size_t k = 0; k < roots.size(); ++k) roots[k] = std::polar(1.0, step * k);
  ExactSamples output(length);
  Transform(input.data(), 1, length, roots, output.data());
  for (Exact& value : output) value *= factor;
  return output;
}

Samples BitReversed(const Samples& samples) {
  Samples result(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    size_t reversed = 0;
    // Bits enter lowest first and end up highest: among 8 samples, index 3 builds up as 1, 3, 6.
    for (size_t bit = 1; bit < samples.size(); bit *= 2) reversed = 2 * reversed + ((i & bit) != 0);
    result[reversed] = samples[i];
  }
  return result;
}

Samples ToSplit(const Samples& samples, int lanes) { return Transposed(samples, lanes, 2); }

Samples FromSplit(const Samples& blocks, int lanes) { return Transposed(blocks, 2, lanes); }

Samples Conjugated(Samples samples) {
  for (ComplexF32& sample : samples) sample.im = -sample.im;
  return samples;
}

}  // namespace dsp::test
