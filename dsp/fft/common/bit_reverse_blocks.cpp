// The bit reversals by partner table, which carry 4 × 4 blocks through the vector registers.
#include <utility>

#include "dsp/core/alignment.h"
#include "dsp/fft/common/bit_reverse.h"
#include "dsp/fft/common/raw_element.h"

namespace dsp {
namespace {

constexpr int32_t Side = BitRevPartnerTable::Side;
constexpr int32_t BlockElements = Side * Side;

// Out of place, one array is walked in order and the other at random. Up to this count, while the destination fits in
// the cache, the writes are the random side; above it the reads are.
template <size_t Width>
constexpr int32_t ScattersUpTo = Width == sizeof(float) ? 65536 : 32768;

template <size_t Width>
struct Block {
  static constexpr int VectorsPerRow = Side * Width / sizeof(F32x4);
  F32x4 rows[Side][VectorsPerRow];
};

// Reversed(block) moves the element at (row, column) to (rev(column), rev(row)): the new rows are the old columns 0, 2,
// 1 and 3, each read in the order of rows 0, 2, 1 and 3.
DSP_INLINE Block<4> Reversed(const Block<4>& block) {
  const auto& [a, b, c, d] = block.rows;
  const F32x4 evenLeft = ZipLow(a[0], c[0]), evenRight = ZipHigh(a[0], c[0]);
  const F32x4 oddLeft = ZipLow(b[0], d[0]), oddRight = ZipHigh(b[0], d[0]);
  return {{{LowPairs(evenLeft, oddLeft)},
           {LowPairs(evenRight, oddRight)},
           {HighPairs(evenLeft, oddLeft)},
           {HighPairs(evenRight, oddRight)}}};
}

DSP_INLINE Block<8> Reversed(const Block<8>& block) {
  const auto& [a, b, c, d] = block.rows;
  return {{{LowPairs(a[0], c[0]), LowPairs(b[0], d[0])},
           {LowPairs(a[1], c[1]), LowPairs(b[1], d[1])},
           {HighPairs(a[0], c[0]), HighPairs(b[0], d[0])},
           {HighPairs(a[1], c[1]), HighPairs(b[1], d[1])}}};
}

DSP_INLINE Block<16> Reversed(const Block<16>& block) {
  const auto& [a, b, c, d] = block.rows;
  return {{{a[0], c[0], b[0], d[0]}, {a[2], c[2], b[2], d[2]}, {a[1], c[1], b[1], d[1]}, {a[3], c[3], b[3], d[3]}}};
}

// The rows of a block lie a quarter of the array apart, and so compete for one set of the cache. They are read one
// after the other: with the loads in the order that the compiler prefers, an exchange takes up to twice as long.
template <Access A, size_t Width>
DSP_INLINE Block<Width> LoadBlock(const RawElement<Width>* start, ptrdiff_t quarter) {
  Block<Width> block;
  DSP_UNROLL
  for (int row = 0; row < Side; ++row) {
    const auto* from = reinterpret_cast<const std::byte*>(start + row * quarter);
    DSP_UNROLL
    for (int i = 0; i < block.VectorsPerRow; ++i) block.rows[row][i] = Load<F32x4, A>(from + i * sizeof(F32x4));
    KeepAccessOrder();
  }
  return block;
}

template <Access A, size_t Width>
DSP_INLINE void StoreBlock(RawElement<Width>* start, ptrdiff_t quarter, const Block<Width>& block) {
  DSP_UNROLL
  for (int row = 0; row < Side; ++row) {
    auto* to = reinterpret_cast<std::byte*>(start + row * quarter);
    DSP_UNROLL
    for (int i = 0; i < block.VectorsPerRow; ++i) Store<A>(to + i * sizeof(F32x4), block.rows[row][i]);
  }
}

// A pair is exchanged when the walk meets its lower block. Both blocks are read before either is written: the rows
// of a long array lie whole pages apart, and a load waits for an earlier store to the same place in another page.
template <Access A, size_t Width>
void ExchangeBlocks(RawElement<Width>* data, int32_t count, const int32_t* table) {
  const int32_t quarter = count / Side;
  for (int32_t block = count / BlockElements - 1; block >= 0; --block) {
    const int32_t start = block * Side;
    const int32_t partnerStart = BitRevPartnerTable::PartnerStart(table, block);
    if (partnerStart == start) {
      StoreBlock<A>(data + start, quarter, Reversed(LoadBlock<A>(data + start, quarter)));
    } else if (partnerStart > start) {
      const Block<Width> own = LoadBlock<A>(data + start, quarter);
      const Block<Width> partner = LoadBlock<A>(data + partnerStart, quarter);
      StoreBlock<A>(data + partnerStart, quarter, Reversed(own));
      StoreBlock<A>(data + start, quarter, Reversed(partner));
    }
  }
}

template <Access A, size_t Width>
void CopyBlocks(const RawElement<Width>* src, RawElement<Width>* dst, int32_t count, const int32_t* table) {
  // Unaligned 8-byte elements are stored one at a time, so that fewer stores straddle a cache line.
  constexpr Access Stores = A == Access::Unaligned && Width == sizeof(ComplexF32) ? Access::Halves : A;
  const int32_t blocks = count / BlockElements;
  const auto partnerStart = [=](int32_t block) { return BitRevPartnerTable::PartnerStart(table, block); };
  const auto copy = [=, quarter = count / Side](int32_t from, int32_t to) DSP_INLINE_LAMBDA {
    StoreBlock<Stores>(dst + to, quarter, Reversed(LoadBlock<A>(src + from, quarter)));
  };

  if (count <= ScattersUpTo<Width>) {
    for (int32_t block = blocks - 1; block >= 0; --block) copy(block * Side, partnerStart(block));
  } else if constexpr (Width == sizeof(ComplexF64)) {
    for (int32_t block = blocks - 1; block >= 0; --block) copy(partnerStart(block), block * Side);
  } else {
    copy(0, 0);
    for (int32_t block = 1; block < blocks; ++block) copy(partnerStart(block), block * Side);
  }
}

template <size_t Width>
void ReverseEightInPlace(RawElement<Width>* data) {
  std::swap(data[0b001], data[0b100]);
  std::swap(data[0b011], data[0b110]);
}

}  // namespace

template <class T>
void BitReverseInPlace(T* data, int32_t count, const int32_t* table) {
  if (count < BlockElements) return ReverseEightInPlace(AsRaw(data));
  WithAccess<Access::Unaligned>(IsAligned(data, sizeof(F32x4)),
                                [&]<Access A>() { ExchangeBlocks<A>(AsRaw(data), count, table); });
}
DSP_INSTANTIATE(BitReverseInPlace<float>);
DSP_INSTANTIATE(BitReverseInPlace<double>);
DSP_INSTANTIATE(BitReverseInPlace<ComplexF32>);
DSP_INSTANTIATE(BitReverseInPlace<ComplexF64>);

template <class T>
void BitReverse(const T* src, T* dst, int32_t count, const int32_t* table) {
  if (count < BlockElements) return BitReverseDirectly(AsRaw(src), AsRaw(dst), count);
  WithAccess<Access::Unaligned>(IsAligned(src, sizeof(F32x4)) && IsAligned(dst, sizeof(F32x4)),
                                [&]<Access A>() { CopyBlocks<A>(AsRaw(src), AsRaw(dst), count, table); });
}
DSP_INSTANTIATE(BitReverse<float>);
DSP_INSTANTIATE(BitReverse<double>);
DSP_INSTANTIATE(BitReverse<ComplexF32>);
DSP_INSTANTIATE(BitReverse<ComplexF64>);

}  // namespace dsp
