#include "dsp/fft/avx/pass_tables.h"

#include "dsp/fft/common/bit_reverse_tables.h"
#include "dsp/fft/common/engine.h"
#include "dsp/fft/common/roots.h"

namespace dsp {
namespace {

int32_t FirstQuarter(int32_t order) { return order % 2 == 0 ? FirstEvenQuarter : FirstOddQuarter; }

}  // namespace

// The quarters are a geometric series, whose sum is a third of what it grows by.
template <class Engine>
int32_t PassTwiddleTable<Engine>::Floats(int32_t order) {
  return Radix4SegmentFloats(((1 << order) - FirstQuarter(order)) / 3);
}

template <class Engine>
void PassTwiddleTable<Engine>::Build(int32_t order, float* table) {
  WriteRadix4Segments(table, BlockPoints, FirstQuarter(order), 1 << order);
}

template <class Engine>
int32_t MediumIndexTable<Engine>::Words(int32_t order) {
  return 1 << (order - GatherIndex::OmittedBits);
}

template <class Engine>
void MediumIndexTable<Engine>::Build(int32_t order, int32_t* table) {
  for (int32_t i = 0; i < Words(order); ++i) {
    table[i] = GatherIndex::WordOf(ReverseBits(i, order - GatherIndex::OmittedBits));
  }
}

template struct PassTwiddleTable<Avx>;
template struct PassTwiddleTable<Avx2>;
template struct MediumIndexTable<Avx>;
template struct MediumIndexTable<Avx2>;

}  // namespace dsp
