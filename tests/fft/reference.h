// Double-precision references for the transforms, and the rearrangements that their tests need.
#pragma once

#include "dsp/fft/common/direction.h"
#include "tests/support/signals.h"

namespace dsp::test {

/// The most that any transform may miss the reference by, as a relative L2 error on uniform random input.
inline constexpr double TransformTolerance = 2.5e-7;

inline const char* NameOf(Direction direction) { return direction == Direction::Forward ? "forward" : "inverse"; }

/// The transform of a power-of-two number of points, times `factor`.
ExactSamples ReferenceTransform(const Samples& input, Direction direction, double factor = 1);

/// The samples in bit-reversed order.
Samples BitReversed(const Samples& samples);

/// Interleaved samples as split blocks of `lanes` points, and back.
Samples ToSplit(const Samples& samples, int lanes);
Samples FromSplit(const Samples& blocks, int lanes);

Samples Conjugated(Samples samples);

}  // namespace dsp::test
