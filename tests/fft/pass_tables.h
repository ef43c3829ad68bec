#pragma once

#include "dsp/fft/common/engine.h"
#include "tests/support/guarded_array.h"

namespace dsp::test {

/// An engine's two tables for one order, each exactly as long as the engine says.
struct PassTables {
  template <class Engine>
  PassTables(Engine /*engine*/, int32_t order)
      : length(1 << order),
        twiddles(PassTwiddleTable<Engine>::Floats(order), 0),
        indices(MediumIndexTable<Engine>::Words(order)) {
    PassTwiddleTable<Engine>::Build(order, twiddles.data());
    MediumIndexTable<Engine>::Build(order, indices.data());
  }

  int32_t length;
  GuardedArray<float> twiddles;
  GuardedArray<int32_t> indices;
};

}  // namespace dsp::test
