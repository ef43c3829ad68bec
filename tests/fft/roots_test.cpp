#include "dsp/fft/common/roots.h"

#include <cmath>
#include <numbers>

#include "tests/support/signals.h"

namespace dsp::test {
namespace {

// The rounding of π keeps the reference from reaching 0. The least true value, at 2^30 points, is 6e-9.
float Nearest(long double value) { return std::abs(value) < 1e-12L ? 0.0f : static_cast<float>(value); }

TEST(RootOfUnity, IsTheNearestFloatAllAroundTheCircleWithPositiveZeros) {
  for (int64_t length : {1, 2, 8, 4096, 1 << 30}) {
    Samples actual;
    Samples expected;
    for (int64_t exponent = 0; exponent < 3 * length; exponent += length / 4099 + 1) {
      const long double angle = -2 * std::numbers::pi_v<long double> * exponent / length;
      actual.push_back(RootOfUnity(exponent, length));
      expected.push_back({Nearest(std::cos(angle)), Nearest(std::sin(angle))});
    }
    EXPECT_TRUE(SameBits(actual, expected)) << length;
  }
}

}  // namespace
}  // namespace dsp::test
