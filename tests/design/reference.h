// The windows by their definitions, and what else the design tests share.
#pragma once

#include <cmath>
#include <numbers>

#include "dsp/design/lowpass.h"
#include "tests/support/guarded_array.h"
#include "tests/support/signals.h"

namespace dsp::test {

using Doubles = std::vector<double>;

inline constexpr double HalfTurn = std::numbers::pi;
inline constexpr double Turn = 2 * HalfTurn;

inline constexpr FirWindowKind Windows[] = {FirWindowBartlett, FirWindowBlackman, FirWindowHamming, FirWindowHann};

// The weight is 0 at both ends and 1 at an odd window's centre, whatever alpha is: at n = 0 it is
// (alpha + 1)/2 − 1/2 − alpha/2. `count` must be at least 2, or the division is by zero.
inline double BlackmanByDefinition(int32_t n, int32_t count, double alpha) {
  const double angle = Turn * n / (count - 1);
  return (alpha + 1) / 2 - std::cos(angle) / 2 - alpha / 2 * std::cos(2 * angle);
}

inline double WeightByDefinition(int32_t windowKind, int32_t n, int32_t count) {
  const double angle = Turn * n / (count - 1);
  switch (windowKind) {
    case FirWindowBartlett: return 1 - std::abs(angle / HalfTurn - 1);
    // The plain Blackman window derives its alpha from the length: 4 points give −(0.5/0.5)² = −1,
    // and long windows approach −0.25. At 3 points the cosine is that of a quarter turn, so alpha
    // blows up.
    case FirWindowBlackman: return BlackmanByDefinition(n, count, -std::pow(0.5 / std::cos(HalfTurn / (count - 1)), 2));
    case FirWindowHamming: return 0.54 - 0.46 * std::cos(angle);
    case FirWindowHann: return 0.5 - 0.5 * std::cos(angle);
    default: return 1;
  }
}

/// The values `element(0)` to `element(count − 1)`.
template <class Element>
Doubles Tabulate(int32_t count, Element element) {
  Doubles values(count);
  for (int32_t n = 0; n < count; ++n) values[n] = element(n);
  return values;
}

/// Values with all 53 bits in use, so that their products round.
inline Doubles RandomDoubles(int32_t count) {
  const std::vector<float> floats = RandomFloats(count, 1);
  // A float widened to double leaves its low 29 bits zero, and dividing by 1.1 fills them.
  return Tabulate(count, [&](int32_t n) { return floats[n] / 1.1; });
}

/// a·b + c, rounded once or twice.
inline double ProductPlus(bool fused, double a, double b, double c) { return fused ? Fused(a, b, c) : a * b + c; }

/// A tone by the recurrences, which fix every rounding. The four-step one is never fused.
inline Doubles ToneByRecurrence(bool fused, int32_t count, double magnitude, double frequency, double phase,
                                bool inBlocks) {
  const double step = frequency * Turn;
  const double factor = 2 * std::cos(step);
  const double twoStepFactor = ProductPlus(fused, factor, factor, -2);
  // From 2cos(4s) = f²(f² − 4) + 2, where f = 2cos(s). For f = 1, a step of a sixth of a turn,
  // this gives −1.
  const double fourStepFactor = ProductPlus(fused, factor * factor, factor * factor - 4, 2);
  Doubles y(count);
  for (int32_t n = 0; n < count; ++n) {
    // In blocks, two fresh cosines restart the recurrence at each multiple of 2048, so rounding
    // errors do not build up past a block.
    const int32_t sinceAnchor = inBlocks ? n % 2048 : n;
    if (sinceAnchor < 2) {
      y[n] = std::cos(ProductPlus(fused, n, step, phase)) * magnitude;
    } else if (sinceAnchor < (inBlocks ? 8 : 4)) {
      // One-step values must fill the first 8 or 4 places, because the longer recurrences look
      // back 8 or 4 samples.
      y[n] = ProductPlus(fused, factor, y[n - 1], -y[n - 2]);
    } else {
      y[n] = inBlocks ? fourStepFactor * y[n - 4] - y[n - 8] : ProductPlus(fused, twoStepFactor, y[n - 2], -y[n - 4]);
    }
  }
  return y;
}

inline testing::AssertionResult Near(const Doubles& actual, const Doubles& expected, double tolerance) {
  for (size_t n = 0; n < expected.size(); ++n) {
    const double error = std::abs(actual.at(n) - expected[n]);
    // The negated comparison makes a NaN error fail too.
    if (!(error <= tolerance)) return testing::AssertionFailure() << "element " << n << " is off by " << error;
  }
  return testing::AssertionSuccess();
}

}  // namespace dsp::test
