#include "dsp/fft/common/bit_reverse_tables.h"

namespace dsp {

void BitRevPartnerTable::Build(int32_t order, int32_t* words) {
  for (int32_t block = 0; block < Words(order); ++block) words[block] = 2 * ReverseBits(block * Side, order);
}

void BitRevSwapList::Build(int32_t order, int32_t* words) {
  const int32_t half = (1 << order) / 2;
  for (int32_t square = 0; square < half; square += 2) {
    const int32_t partner = ReverseBits(square, order);
    if (square < partner) {
      *words++ = 2 * square;
      *words++ = 2 * partner;
    }
  }
  for (int32_t square = 0; square < half; square += 2) {
    if (ReverseBits(square, order) == square) *words++ = 2 * square;
  }
  *words = 0;
}

void BitRevTileTable::Build(int32_t order, int32_t sideBits, int32_t* words) {
  for (int32_t tile = 0; tile < Words(order, sideBits); ++tile) words[tile] = ReverseBits(tile << sideBits, order);
}

}  // namespace dsp
