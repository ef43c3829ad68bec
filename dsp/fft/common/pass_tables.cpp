// The tables of the medium transforms and the passes, for both widths. Each width draws its layouts in the header
// through which it reads them.
#include <bit>

#include "dsp/fft/common/bit_reverse_tables.h"
#include "dsp/fft/common/engine.h"
#include "dsp/fft/common/roots.h"

namespace dsp {
namespace {

// An odd order has one radix-2 stage. The Sse3 engine runs it last, from the table; the others fold it into their first
// pass, which then leaves transforms of eight points and not of four.
template <class Engine>
constexpr bool EndsWithRadix2(int32_t order) {
  return Is<Engine, Sse3> && order % 2 != 0;
}

template <class Engine>
constexpr int32_t FirstQuarter(int32_t order) {
  return order % 2 == 0 || EndsWithRadix2<Engine>(order) ? 4 : 8;
}

// The index table has a word for each split block. The SSE walks do not count their steps, and stop at a final 0.
template <class Engine>
constexpr int32_t BlockBits = std::countr_zero(unsigned{FloatLanes<Engine>});

template <class Engine>
constexpr int32_t EndMarks = SseFamily<Engine> ? 1 : 0;

}  // namespace

// Each pass takes two floats for every point by which it lengthens the transforms.
template <class Engine>
int32_t PassTwiddleTable<Engine>::Floats(int32_t order) {
  return 2 * ((1 << order) - FirstQuarter<Engine>(order));
}

template <class Engine>
void PassTwiddleTable<Engine>::Build(int32_t order, float* table) {
  const int32_t length = 1 << order;
  table = WriteRadix4Segments(table, FloatLanes<Engine>, FirstQuarter<Engine>(order), length);
  if (EndsWithRadix2<Engine>(order)) WriteFactorBlocks(table, FloatLanes<Engine>, 0, length / 2, length);
}

template <class Engine>
int32_t MediumIndexTable<Engine>::Words(int32_t order) {
  return (1 << (order - BlockBits<Engine>)) + EndMarks<Engine>;
}

// The end mark is the reversal of the index that has just wrapped around.
template <class Engine>
void MediumIndexTable<Engine>::Build(int32_t order, int32_t* table) {
  for (int32_t block = 0; block < Words(order); ++block) {
    table[block] = FloatLanes<Engine> / 2 * ReverseBits(block, order - BlockBits<Engine>);
  }
}

template struct PassTwiddleTable<Sse2>;
template struct PassTwiddleTable<Sse3>;
template struct PassTwiddleTable<Avx>;
template struct PassTwiddleTable<Avx2>;
template struct MediumIndexTable<Sse2>;
template struct MediumIndexTable<Sse3>;
template struct MediumIndexTable<Avx>;
template struct MediumIndexTable<Avx2>;

}  // namespace dsp
