// Test signals, their double-precision counterparts, and the two ways to compare results.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <cstring>
#include <vector>

#include "dsp/core/types.h"

namespace dsp::test {

using Samples = std::vector<ComplexF32>;
using Exact = std::complex<double>;
using ExactSamples = std::vector<Exact>;

/// Values uniform in [-1, 1), the same for a seed in every preset.
std::vector<float> RandomFloats(size_t count, uint32_t seed);
Samples RandomSamples(size_t count, uint32_t seed);

inline Exact Widen(ComplexF32 sample) { return {sample.re, sample.im}; }
ExactSamples Widen(const Samples& samples);

/// a·b + c with one rounding, for the tests of Avx2. It is the processor's own instruction, because the `fma` of the
/// Windows runtime does not always round correctly.
[[gnu::target("fma")]] inline float Fused(float a, float b, float c) { return __builtin_fmaf(a, b, c); }
[[gnu::target("fma")]] inline double Fused(double a, double b, double c) { return __builtin_fma(a, b, c); }

/// ‖actual − expected‖ / ‖expected‖ in the L2 norm. Infinite if the lengths differ or a value is not a number.
double RelativeError(const Samples& actual, const ExactSamples& expected);
double RelativeError(const std::vector<float>& actual, const std::vector<double>& expected);

/// Equality bit for bit, which tells the two zeros apart and lets a NaN equal itself.
template <class T>
testing::AssertionResult SameBits(const std::vector<T>& actual, const std::vector<T>& expected) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << actual.size() << " elements in place of " << expected.size();
  }
  for (size_t i = 0; i < actual.size(); ++i) {
    if (std::memcmp(static_cast<const void*>(&actual[i]), &expected[i], sizeof(T)) != 0) {
      return testing::AssertionFailure() << "element " << i << " of " << actual.size() << " differs";
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace dsp::test
