#include "tests/support/signals.h"

#include <cmath>
#include <limits>
#include <random>

namespace dsp::test {
namespace {

// Twenty-four random bits, so that every value is a float exactly.
float Uniform(std::mt19937& random) { return static_cast<float>(random() >> 8) * 0x1p-23f - 1.0f; }

double ErrorOf(float actual, double expected) { return actual - expected; }
Exact ErrorOf(ComplexF32 actual, Exact expected) { return Widen(actual) - expected; }

template <class Actual, class Expected>
double RelativeL2Error(const std::vector<Actual>& actual, const std::vector<Expected>& expected) {
  constexpr double Infinite = std::numeric_limits<double>::infinity();
  if (actual.size() != expected.size()) return Infinite;
  double errorEnergy = 0;
  double energy = 0;
  for (size_t i = 0; i < actual.size(); ++i) {
    errorEnergy += std::norm(ErrorOf(actual[i], expected[i]));
    energy += std::norm(expected[i]);
  }
  if (std::isnan(errorEnergy)) return Infinite;
  return errorEnergy == 0 ? 0 : std::sqrt(errorEnergy / energy);
}

}  // namespace

std::vector<float> RandomFloats(size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<float> values(count);
  for (float& value : values) value = Uniform(random);
  return values;
}

Samples RandomSamples(size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  Samples samples(count);
  for (ComplexF32& sample : samples) sample = {Uniform(random), Uniform(random)};
  return samples;
}

ExactSamples Widen(const Samples& samples) {
  ExactSamples wide;
  wide.reserve(samples.size());
  for (ComplexF32 sample : samples) wide.push_back(Widen(sample));
  return wide;
}

double RelativeError(const Samples& actual, const ExactSamples& expected) { return RelativeL2Error(actual, expected); }

double RelativeError(const std::vector<float>& actual, const std::vector<double>& expected) {
  return RelativeL2Error(actual, expected);
}

}  // namespace dsp::test
