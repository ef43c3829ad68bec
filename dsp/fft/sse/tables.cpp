#include "dsp/fft/sse/tables.h"

#include "dsp/fft/common/bit_reverse_tables.h"
#include "dsp/fft/common/engine.h"
#include "dsp/fft/common/roots.h"

namespace dsp {
namespace {

// The span from which the first pass that reads the table starts.
template <class Engine>
int32_t FirstSpan(int32_t length) {
  return Is<Engine, Sse2> && sse::HasOddOrder(length) ? 8 : 4;
}

}  // namespace

// Each pass takes two floats for every point by which it lengthens the span.
template <class Engine>
int32_t PassTwiddleTable<Engine>::Floats(int32_t order) {
  const int32_t length = 1 << order;
  return 2 * (length - FirstSpan<Engine>(length));
}

template <class Engine>
void PassTwiddleTable<Engine>::Build(int32_t order, float* table) {
  const int32_t length = 1 << order;
  table = WriteRadix4Segments(table, sse::Lanes, FirstSpan<Engine>(length), length);
  if (Is<Engine, Sse3> && sse::HasOddOrder(length)) WriteFactorBlocks(table, sse::Lanes, 0, length / 2, length);
}

template <class Engine>
int32_t MediumIndexTable<Engine>::Words(int32_t order) {
  return (1 << order) / sse::Lanes + 1;
}

template <class Engine>
void MediumIndexTable<Engine>::Build(int32_t order, int32_t* table) {
  const int32_t blocks = (1 << order) / sse::Lanes;
  for (int32_t block = 0; block < blocks; ++block) table[block] = 2 * ReverseBits(block, order - 2);
  table[blocks] = 0;
}

template struct PassTwiddleTable<Sse2>;
template struct PassTwiddleTable<Sse3>;
template struct MediumIndexTable<Sse2>;
template struct MediumIndexTable<Sse3>;

}  // namespace dsp
