// Bit reversal: the element at index i of an array of 2^order moves to index ReverseBits(i, order).
//
// Each routine is one code in all five families. Elements are moved as raw bits and need no alignment, though 16-byte
// boundaries are fastest. Nothing is checked: the table or list must have been built for the very count passed, and a
// source must not overlap its destination.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/types.h"

/// Names one instance of a permutation, both plainly and with each family's suffix.
#define DSP_PERMUTATION_NAMES(name, ...) \
  DSP_NAME(name, __VA_ARGS__);           \
  DSP_FAMILY_ALIASES(name)

namespace dsp {

/// Permutes a whole array in place, by its BitRevPartnerTable. `count` is a power of two from 8, and 8 reads no table.
template <class T>
void BitReverseInPlace(T* data, int32_t count, const int32_t* table);
DSP_PERMUTATION_NAMES(BitReverseInPlaceF32, BitReverseInPlace<float>);
DSP_PERMUTATION_NAMES(BitReverseInPlaceF64, BitReverseInPlace<double>);
DSP_PERMUTATION_NAMES(BitReverseInPlaceC32, BitReverseInPlace<ComplexF32>);
DSP_PERMUTATION_NAMES(BitReverseInPlaceC64, BitReverseInPlace<ComplexF64>);

/// The same from `src` to `dst`.
template <class T>
void BitReverse(const T* src, T* dst, int32_t count, const int32_t* table);
DSP_PERMUTATION_NAMES(BitReverseF32, BitReverse<float>);
DSP_PERMUTATION_NAMES(BitReverseF64, BitReverse<double>);
DSP_PERMUTATION_NAMES(BitReverseC32, BitReverse<ComplexF32>);
DSP_PERMUTATION_NAMES(BitReverseC64, BitReverse<ComplexF64>);

/// Permutes a tile, an array that lies in the cache, in place, by its BitRevSwapList. `count` is any power of two, and
/// below 4 no list is read.
template <class T>
void BitReverseTile(T* tile, int32_t count, const int32_t* list);
DSP_PERMUTATION_NAMES(BitReverseTileU32, BitReverseTile<uint32_t>);
DSP_PERMUTATION_NAMES(BitReverseTileU64, BitReverseTile<uint64_t>);
DSP_PERMUTATION_NAMES(BitReverseTileF32, BitReverseTile<float>);
DSP_PERMUTATION_NAMES(BitReverseTileF64, BitReverseTile<double>);
DSP_PERMUTATION_NAMES(BitReverseTileC32, BitReverseTile<ComplexF32>);
DSP_PERMUTATION_NAMES(BitReverseTileC64, BitReverseTile<ComplexF64>);

/// The same from `src` to `dst`. Below a count of 8 no list is read.
template <class T>
void BitReverseTileOutOfPlace(const T* src, T* dst, int32_t count, const int32_t* list);
DSP_PERMUTATION_NAMES(BitReverseTileOutOfPlaceU32, BitReverseTileOutOfPlace<uint32_t>);
DSP_PERMUTATION_NAMES(BitReverseTileOutOfPlaceU64, BitReverseTileOutOfPlace<uint64_t>);
DSP_PERMUTATION_NAMES(BitReverseTileOutF32, BitReverseTileOutOfPlace<float>);
DSP_PERMUTATION_NAMES(BitReverseTileOutU64, BitReverseTileOutOfPlace<uint64_t>);

/// Whichever of the two whole-array reversals fits: the arrays are the same or do not overlap.
DSP_INLINE void BitReverseInto(const ComplexF32* src, ComplexF32* dst, int32_t count, const int32_t* table) {
  if (src == dst) {
    BitReverseInPlaceC32(dst, count, table);
  } else {
    BitReverseC32(src, dst, count, table);
  }
}

}  // namespace dsp
