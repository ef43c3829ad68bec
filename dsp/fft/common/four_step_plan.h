// The numbers behind the large transforms: how each family permutes an array that outgrows the cache, and how it cuts
// it into rows and column blocks.
#pragma once

#include <array>
#include <initializer_list>

#include "dsp/core/family.h"
#include "dsp/core/types.h"
#include "dsp/fft/common/direction.h"

namespace dsp {

/// The longest row, as an order, that the passes transform in one piece. Every higher order is a large transform.
template <class Family>
inline constexpr int32_t LastRowOrder = AvxFamily<Family>   ? 18
                                        : Is<Family, Sse41> ? 17
                                                            : 15;

/// From this order on the bit reversal moves square tiles; below it one partner table permutes the whole array.
template <class Family>
inline constexpr int32_t FirstTiledOrder = Is<Family, Sse2, Sse3> ? 17 : 19;

/// The side of a tile, as an order.
template <class Family>
inline constexpr int32_t TileSideOrder = Is<Family, Sse3> ? 5 : 6;

/// From this order on an out-of-place transform first copies its input, in pieces of this order, and permutes in place.
template <class Family>
inline constexpr int32_t FirstCopiedOrder = Is<Family, Sse2, Sse3> ? 19 : 23;

/// A value for each order from 8 to 31.
struct ByOrder {
  static constexpr int32_t FirstOrder = 8;
  std::array<int32_t, 24> entries;

  DSP_INLINE constexpr int32_t operator[](int32_t order) const { return entries[order - FirstOrder]; }
};

/// How the orders are split; 0 for those that are not large.
struct FourStepTables {
  ByOrder forwardRows;   ///< log2 of the number of rows
  ByOrder forwardBlock;  ///< log2 of the points in a gathered block of columns
  ByOrder inverseRows;
  ByOrder inverseBlock;
};

struct OrderRange {
  int32_t first;
  int32_t last;
  int32_t rows;
  int32_t block;
};

/// Both directions are split alike, which lets them share their column twiddles.
consteval FourStepTables SplitOrders(std::initializer_list<OrderRange> ranges) {
  ByOrder rows{};
  ByOrder block{};
  for (const OrderRange& range : ranges) {
    for (int32_t order = range.first; order <= range.last; ++order) {
      rows.entries[order - ByOrder::FirstOrder] = range.rows;
      block.entries[order - ByOrder::FirstOrder] = range.block;
    }
  }
  return {rows, block, rows, block};
}

template <class Family>
inline constexpr FourStepTables FftFourStepTables = SplitOrders({{19, 22, 4, 10}, {23, 30, 8, 14}});
template <>
inline constexpr FourStepTables FftFourStepTables<Sse2> =
    SplitOrders({{16, 16, 4, 9}, {17, 18, 4, 10}, {19, 21, 6, 13}, {22, 30, 8, 14}});
template <>
inline constexpr FourStepTables FftFourStepTables<Sse3> =
    SplitOrders({{16, 19, 4, 10}, {20, 21, 6, 14}, {22, 30, 8, 14}});
template <>
inline constexpr FourStepTables FftFourStepTables<Sse41> = SplitOrders({{18, 20, 4, 10}, {21, 30, 8, 14}});
DSP_NAME(FftFourStepTablesSse2, FftFourStepTables<Sse2>);
DSP_NAME(FftFourStepTablesSse3, FftFourStepTables<Sse3>);
DSP_NAME(FftFourStepTablesSse41, FftFourStepTables<Sse41>);
DSP_NAME(FftFourStepTablesAvx, FftFourStepTables<Avx>);
DSP_NAME(FftFourStepTablesAvx2, FftFourStepTables<Avx2>);

/// One level of a large transform: its points seen as contiguous rows, and the columns of one gathered block.
struct Level {
  int32_t rowOrder;
  int32_t rowLength;
  int32_t rows;
  int32_t blockColumns;
};

template <class Family, Direction D = Direction::Forward>
constexpr Level LevelOf(int32_t order) {
  const FourStepTables& tables = FftFourStepTables<Family>;
  const int32_t rows = (D == Direction::Forward ? tables.forwardRows : tables.inverseRows)[order];
  const int32_t block = (D == Direction::Forward ? tables.forwardBlock : tables.inverseBlock)[order];
  return {.rowOrder = order - rows,
          .rowLength = 1 << (order - rows),
          .rows = 1 << rows,
          .blockColumns = 1 << (block - rows)};
}

}  // namespace dsp
