// The bit reversals by swap list, which exchange 2 × 2 squares.
#include "dsp/core/alignment.h"
#include "dsp/fft/common/bit_reverse.h"
#include "dsp/fft/common/raw_element.h"

namespace dsp {
namespace {

constexpr int32_t SquareElements = 4;

// Two neighbours in the first half of a tile, over the two that lie half a tile further on.
template <class Element>
struct Square {
  Element* top;
  Element* bottom;
};

template <class Element>
DSP_INLINE Square<Element> SquareAt(Element* tile, int32_t count, int32_t index) {
  return {tile + index, tile + count / 2 + index};
}

// ---- The ways to move elements. Each has Exchange, for two elements, and ExchangeTransposed, for two squares.

// One element at a time, in moves of `MoveBytes`.
template <size_t MoveBytes, Access A = Access::Unaligned>
struct ElementMoves {
  DSP_INLINE static void ExchangeBytes(std::byte* a, std::byte* b) {
    if constexpr (MoveBytes == sizeof(uint64_t)) {  // 32-bit code has no integer register so wide
      const F32x4 kept = LoadLowPair(a);
      StoreLowPair(a, LoadLowPair(b));
      StoreLowPair(b, kept);
    } else {
      using Move = std::conditional_t<MoveBytes == sizeof(uint32_t), uint32_t, F32x4>;
      const Move kept = Load<Move, A>(a);
      Store<A>(a, Load<Move, A>(b));
      Store<A>(b, kept);
    }
  }

  template <class Element>
  DSP_INLINE static void Exchange(Element& a, Element& b) {
    DSP_UNROLL
    for (size_t at = 0; at < sizeof(Element); at += MoveBytes) ExchangeBytes(a.bytes + at, b.bytes + at);
  }

  template <class Element>
  DSP_INLINE static void ExchangeTransposed(Square<Element> a, Square<Element> b) {
    Exchange(a.top[0], b.top[0]);
    Exchange(a.top[1], b.bottom[0]);
    Exchange(a.bottom[0], b.top[1]);
    Exchange(a.bottom[1], b.bottom[1]);
  }
};

// A square of 4-byte elements is one vector.
struct SquareMoves : ElementMoves<4> {
  DSP_INLINE static void ExchangeTransposed(Square<RawElement<4>> a, Square<RawElement<4>> b) {
    const F32x4 aTransposed = ZipLow(LoadLowPair(a.top), LoadLowPair(a.bottom));
    const F32x4 bTransposed = ZipLow(LoadLowPair(b.top), LoadLowPair(b.bottom));
    StoreLowPair(a.top, bTransposed);
    StoreHighPair(a.bottom, bTransposed);
    StoreLowPair(b.top, aTransposed);
    StoreHighPair(b.bottom, aTransposed);
  }
};

// A row of a square of 8-byte elements is one vector.
template <Access Loads, Access Stores = Loads>
struct RowMoves : ElementMoves<8> {
  DSP_INLINE static void ExchangeTransposed(Square<RawElement<8>> a, Square<RawElement<8>> b) {
    const F32x4 aTop = Load<F32x4, Loads>(a.top), aBottom = Load<F32x4, Loads>(a.bottom);
    const F32x4 bTop = Load<F32x4, Loads>(b.top), bBottom = Load<F32x4, Loads>(b.bottom);
    Store<Stores>(a.top, LowPairs(bTop, bBottom));
    Store<Stores>(a.bottom, HighPairs(bTop, bBottom));
    Store<Stores>(b.top, LowPairs(aTop, aBottom));
    Store<Stores>(b.bottom, HighPairs(aTop, aBottom));
  }
};

// ---- The walks

template <class Moves, class Element>
void ExchangeSquares(Element* tile, int32_t count, const int32_t* list) {
  const auto square = [=](int32_t index) { return SquareAt(tile, count, index); };
  BitRevSwapList::Walk(
      list, [=](int32_t a, int32_t b) { Moves::ExchangeTransposed(square(a), square(b)); },
      [=](int32_t single) { Moves::Exchange(square(single).top[1], square(single).bottom[0]); });
}

template <class Element>
void CopySquares(const Element* src, Element* dst, int32_t count, const int32_t* list) {
  const auto copyTransposed = [=](int32_t fromIndex, int32_t toIndex) DSP_INLINE_LAMBDA {
    const Square from = SquareAt(src, count, fromIndex);
    const Square to = SquareAt(dst, count, toIndex);
    CopyByWords(from.top[0], to.top[0]);
    CopyByWords(from.bottom[0], to.top[1]);
    CopyByWords(from.top[1], to.bottom[0]);
    CopyByWords(from.bottom[1], to.bottom[1]);
  };
  const auto copyPair = [=](int32_t a, int32_t b) {
    copyTransposed(a, b);
    copyTransposed(b, a);
  };
  BitRevSwapList::Walk(list, copyPair, [=](int32_t single) { copyTransposed(single, single); });
}

// ---- The choice of moves, by the type of the elements and the alignment of the tile

// `Wide` moves for a tile on a boundary of `Boundary` bytes, and `Narrow` ones for any other.
template <int32_t Boundary, class Wide, class Narrow, class Element>
void ExchangeByAlignment(Element* tile, int32_t count, const int32_t* list) {
  (IsAligned(tile, Boundary) ? ExchangeSquares<Wide, Element> : ExchangeSquares<Narrow, Element>)(tile, count, list);
}

template <class T>
requires(sizeof(T) == 4) void ReverseTile(T* tile, int32_t count, const int32_t* list) {
  ExchangeByAlignment<8, SquareMoves, ElementMoves<4>>(AsRaw(tile), count, list);
}

void ReverseTile(uint64_t* tile, int32_t count, const int32_t* list) {
  ExchangeByAlignment<8, ElementMoves<8>, ElementMoves<4>>(AsRaw(tile), count, list);
}

void ReverseTile(double* tile, int32_t count, const int32_t* list) {
  using UnalignedRowMoves = RowMoves<Access::Unaligned, Access::Halves>;
  ExchangeByAlignment<16, RowMoves<Access::Aligned>, UnalignedRowMoves>(AsRaw(tile), count, list);
}

void ReverseTile(ComplexF32* tile, int32_t count, const int32_t* list) {
  if (!IsAligned(tile, sizeof(ComplexF32))) return ExchangeSquares<ElementMoves<4>>(AsRaw(tile), count, list);
  ExchangeByAlignment<16, RowMoves<Access::Aligned>, ElementMoves<8>>(AsRaw(tile), count, list);
}

void ReverseTile(ComplexF64* tile, int32_t count, const int32_t* list) {
  ExchangeByAlignment<16, ElementMoves<16, Access::Aligned>, ElementMoves<16>>(AsRaw(tile), count, list);
}

}  // namespace

template <class T>
void BitReverseTile(T* tile, int32_t count, const int32_t* list) {
  if (count >= SquareElements) ReverseTile(tile, count, list);
}
DSP_INSTANTIATE(BitReverseTile<uint32_t>);
DSP_INSTANTIATE(BitReverseTile<uint64_t>);
DSP_INSTANTIATE(BitReverseTile<float>);
DSP_INSTANTIATE(BitReverseTile<double>);
DSP_INSTANTIATE(BitReverseTile<ComplexF32>);
DSP_INSTANTIATE(BitReverseTile<ComplexF64>);

template <class T>
void BitReverseTileOutOfPlace(const T* src, T* dst, int32_t count, const int32_t* list) {
  if (count <= SquareElements) return BitReverseDirectly(AsRaw(src), AsRaw(dst), count);
  CopySquares(AsRaw(src), AsRaw(dst), count, list);
}
DSP_INSTANTIATE(BitReverseTileOutOfPlace<uint32_t>);
DSP_INSTANTIATE(BitReverseTileOutOfPlace<uint64_t>);
DSP_INSTANTIATE(BitReverseTileOutOfPlace<float>);

}  // namespace dsp
