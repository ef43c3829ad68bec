// Which way a transform goes, by its order. The entry points and the builder of the tables must agree on it.
#pragma once

#include "dsp/fft/common/engine.h"
#include "dsp/fft/common/four_step_plan.h"

namespace dsp {

enum class Road {
  Kernel,    ///< one straight-line kernel, with no tables and no work area
  Medium,    ///< one call whose first pass does the bit reversal
  Permuted,  ///< a bit reversal of its own, then the passes over the whole array
  Large,     ///< rows and columns
};

/// Only Sse2 and Sse3 leave an order between their medium and their large transforms.
template <class Family>
inline constexpr int32_t LastMediumOrder = Is<Family, Sse2, Sse3> ? 14 : LastRowOrder<Family>;

template <class Family>
constexpr Road RoadOf(int32_t order) {
  if (order <= LastKernelOrder<Family>) return Road::Kernel;
  if (order <= LastMediumOrder<Family>) return Road::Medium;
  return order <= LastRowOrder<Family> ? Road::Permuted : Road::Large;
}

}  // namespace dsp
