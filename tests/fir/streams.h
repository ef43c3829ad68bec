// What a filter of either kind should make of a stream, and a way to run one through it.
#pragma once

#include <memory>
#include <ostream>

#include "dsp/fir/filter.h"
#include "dsp/fir/multirate_init.h"
#include "dsp/fir/release.h"
#include "tests/support/signals.h"

namespace dsp::test {

using FilterFunction = decltype(FirFilter<Sse2>);
using MultirateInitFunction = decltype(FirMrInit<Sse2>);

struct FilterDeleter {
  void operator()(FirState* state) const { EXPECT_EQ(FirFree(state), StatusOk); }
};
using Filter = std::unique_ptr<FirState, FilterDeleter>;

/// A filter's numbers. The defaults keep the rate.
struct Shape {
  int32_t tapsLen;
  int32_t up = 1;
  int32_t upPhase = 0;
  int32_t down = 1;
  int32_t downPhase = 0;

  int32_t HistoryLen() const { return (tapsLen + up - 1) / up; }
};
std::ostream& operator<<(std::ostream& stream, const Shape& shape);

/// Multirate shapes: the plug-in's, the awkward ones, and then `randomCount` more.
std::vector<Shape> MultirateShapes(int randomCount);

/// An empty `history` is passed as null.
Filter NewMultirate(MultirateInitFunction* init, const Shape& shape, const Samples& taps, const Samples& history = {});

/// The outputs by the definition, in double precision. `history` stands newest first.
ExactSamples Resampled(const Shape& shape, const Samples& taps, const Samples& history, const Samples& input);

enum class Arrays { StartAtGuardPage, EndAtGuardPage, OffAlignment, InPlace };
inline constexpr Arrays AllArrays[] = {Arrays::StartAtGuardPage, Arrays::EndAtGuardPage, Arrays::OffAlignment,
                                       Arrays::InPlace};

/// Filters `input` in calls of these numbers of iterations, and returns all the outputs.
Samples FilterInCalls(FilterFunction* filter, FirState* state, const Shape& shape, const Samples& input,
                      const std::vector<int32_t>& calls, Arrays arrays);

/// Random input for those calls.
Samples InputFor(const Shape& shape, const std::vector<int32_t>& calls);

inline constexpr double Tolerance = 2e-6;

}  // namespace dsp::test
