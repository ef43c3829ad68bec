/*
 * Reorders a large array by reversing the bits of each index. Below FirstTiledOrder one partner
 * table does it all. From there on an index splits into row, tile and column bits: the table
 * reverses the tile bits by naming a partner tile, and the swap list reverses row and column bits
 * together inside a gathered block. Words, Build and the Tiling constructor must agree that the
 * swap list directly follows the tile table.
 */
#include "dsp/fft/common/large_bit_reverse.h"

#include "dsp/core/memory.h"
#include "dsp/fft/common/bit_reverse.h"
#include "dsp/fft/common/bit_reverse_tables.h"
#include "dsp/fft/common/block_copy.h"
#include "dsp/fft/common/four_step_plan.h"

namespace dsp {
namespace {

// An array seen as `Side` long rows and cut into square tiles. A tile is known by its first point.
template <class Family>
class Tiling {
 public:
  static constexpr int32_t SideBits = TileSideOrder<Family>;
  static constexpr int32_t Side = 1 << SideBits;
  static constexpr int32_t TilePoints = Side * Side;

  Tiling(int32_t order, const int32_t* table)
      : stride_(1 << (order - SideBits)), table_(table), swapList_(table + BitRevTileTable::Words(order, SideBits)) {}

  // Every tile of `dst` is its partner in `src`, reversed.
  void Reverse(const ComplexF32* src, ComplexF32* dst, ComplexF32* work) const {
    for (int32_t tile = 0; tile < stride_; tile += Side) {
      GatherReversed(src + PartnerOf(tile), work);
      Scatter(work, dst + tile);
    }
  }

  // Partners change places when the first of the two comes up.
  void ReverseInPlace(ComplexF32* data, ComplexF32* work) const {
    for (int32_t tile = 0; tile < stride_; tile += Side) {
      const int32_t partner = PartnerOf(tile);
      // A smaller partner came up earlier and both tiles were exchanged then; a second exchange
      // would undo it.
      if (partner < tile) continue;
      GatherReversed(data + tile, work);
      // Both tiles are gathered before either is scattered, since the first scatter overwrites the
      // partner. A tile that is its own partner needs one block only.
      if (partner > tile) GatherReversed(data + partner, work + TilePoints);
      Scatter(work, data + partner);
      if (partner > tile) Scatter(work + TilePoints, data + tile);
    }
  }

 private:
  // With order 20 and a side of 64, stride_ is 16384 and holds 256 tiles. The tile at 64 is number
  // 1, whose eight bits reverse to 128, so its partner starts at 8192.
  int32_t PartnerOf(int32_t tile) const { return BitRevTileTable::PartnerStart(table_, tile / Side); }

  void GatherReversed(const ComplexF32* tile, ComplexF32* block) const {
    FftGatherBlockC32<WidthOf<Family>>(tile, block, stride_, Side, Side);
    BitReverseTileC32(block, TilePoints, swapList_);
  }

  void Scatter(const ComplexF32* block, ComplexF32* tile) const {
    FftScatterBlockC32<WidthOf<Family>>(tile, block, stride_, Side, Side, /*interleave=*/0);
  }

  int32_t stride_;
  const int32_t* table_;
  const int32_t* swapList_;
};

// Whether an out-of-place reversal reads `src` in its scattered order, or copies it first and then works in place.
template <class Family>
bool CopiesFirst(int32_t order) {
  // Sse2 and Sse3 thus skip the copy only at orders 17 and 18, the other families at every order
  // below 23.
  return order < FirstTiledOrder<Family> ? Is<Family, Sse2, Sse3> : order >= FirstCopiedOrder<Family>;
}

template <class Family>
void CopyInPieces(const ComplexF32* src, ComplexF32* dst, int32_t order) {
  // Order 25 with a FirstCopiedOrder of 23 makes four pieces; a lower order is one piece.
  const int32_t piece = 1 << (order < FirstCopiedOrder<Family> ? order : FirstCopiedOrder<Family>);
  for (int32_t done = 0; done < (1 << order); done += piece) {
    CopyBytesChecked<Family>(src + done, dst + done, piece * sizeof(ComplexF32));
  }
}

}  // namespace

template <class Family>
int32_t LargeBitRevTable<Family>::Words(int32_t order) {
  if (order < FirstTiledOrder<Family>) return BitRevPartnerTable::Words(order);
  return BitRevTileTable::Words(order, TileSideOrder<Family>) + BitRevSwapList::Words(2 * TileSideOrder<Family>);
}

template <class Family>
void LargeBitRevTable<Family>::Build(int32_t order, int32_t* words) {
  if (order < FirstTiledOrder<Family>) {
    BitRevPartnerTable::Build(order, words);
  } else {
    BitRevTileTable::Build(order, TileSideOrder<Family>, words);
    BitRevSwapList::Build(2 * TileSideOrder<Family>, words + BitRevTileTable::Words(order, TileSideOrder<Family>));
  }
}

template <class Family>
int32_t LargeBitRevTable<Family>::WorkPoints(int32_t order) {
  // Two tiles, because an in-place exchange holds both partners at once.
  return order < FirstTiledOrder<Family> ? 0 : 2 * Tiling<Family>::TilePoints;
}
template struct LargeBitRevTable<DSP_FAMILY>;

template <class Family>
void BitReverseLarge(const ComplexF32* src, ComplexF32* dst, int32_t order, const int32_t* table, void* work) {
  if (src != dst && CopiesFirst<Family>(order)) {
    CopyInPieces<Family>(src, dst, order);
    // Equal pointers select the in-place branch below.
    src = dst;
  }
  if (order < FirstTiledOrder<Family>) {
    BitReverseInto(src, dst, 1 << order, table);
  } else if (src == dst) {
    Tiling<Family>(order, table).ReverseInPlace(dst, static_cast<ComplexF32*>(work));
  } else {
    Tiling<Family>(order, table).Reverse(src, dst, static_cast<ComplexF32*>(work));
  }
}
DSP_INSTANTIATE(BitReverseLarge<DSP_FAMILY>);

}  // namespace dsp
