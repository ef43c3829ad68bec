// The straight-line kernels, each of which is a whole transform of up to 32 points (64 in the AVX families), and what
// the two widths use to name them and to list them in their tables.
#pragma once

#include <utility>

#include "dsp/fft/common/dft1.h"
#include "dsp/fft/common/engine.h"

namespace dsp {

/// The transform of `Length` points, natural order in and out. The arrays are the same or do not overlap, and need only
/// the alignment of a float. The transforms of one and two points are their own inverses, and exist as Forward only.
template <class Family, Direction D, int Length>
void DftC32(const ComplexF32* src, ComplexF32* dst);

/// The same, times `factor`. A factor of 1 gives the bits of the plain kernel.
template <class Family, Direction D, int Length>
void DftScaledC32(const ComplexF32* src, ComplexF32* dst, float factor);

/// The family whose kernels of `Length` points `Family` uses. The scaled ones of 16 points are the only kernels in
/// which the SSE families differ.
template <class Family, int Length>
using KernelOwner = std::conditional_t<SseFamily<Family>, Sse2, std::conditional_t<(Length <= 8), Avx, Family>>;
template <class Family, int Length>
using ScaledKernelOwner = std::conditional_t<Length == 16, EngineOf<Family>, KernelOwner<Family, Length>>;

template <Direction D, int Length>
inline constexpr Direction KernelDirection = Length <= 2 ? Direction::Forward : D;

template <class Family, Direction D, int Length>
DSP_INLINE constexpr PlainKernel* PlainKernelOf() {
  if constexpr (Length == 1) return Dft1C32;
  if constexpr (Length > 1) return DftC32<KernelOwner<Family, Length>, KernelDirection<D, Length>, Length>;
}

template <class Family, Direction D, int Length>
DSP_INLINE constexpr ScaledKernel* ScaledKernelOf() {
  return DftScaledC32<ScaledKernelOwner<Family, Length>, KernelDirection<D, Length>, Length>;
}

template <class Family, int... Orders>
DSP_INLINE constexpr FftKernelTables<LastKernelOrder<Family>> KernelTablesOf(
    std::integer_sequence<int, Orders...> /*orders*/) {
  using enum Direction;
  return {{PlainKernelOf<Family, Forward, 1 << Orders>()...},
          {ScaledKernelOf<Family, Forward, 1 << Orders>()...},
          {PlainKernelOf<Family, Inverse, 1 << Orders>()...},
          {ScaledKernelOf<Family, Inverse, 1 << Orders>()...}};
}

/// What a family's kernel tables hold. Call it where the kernels are declared but not defined, lest it instantiate
/// them.
template <class Family>
DSP_INLINE constexpr FftKernelTables<LastKernelOrder<Family>> KernelTablesOf() {
  return KernelTablesOf<Family>(std::make_integer_sequence<int, LastKernelOrder<Family> + 1>{});
}

}  // namespace dsp

// Dft1ScaledC32Avx, Dft2C32Avx and Dft2ScaledC32Avx.
#define DSP_TINY_DFT_NAMES(Family)                                                   \
  DSP_NAME(Dft1ScaledC32##Family, *ScaledKernelOf<Family, Direction::Forward, 1>()); \
  DSP_NAME(Dft2C32##Family, *PlainKernelOf<Family, Direction::Forward, 2>());        \
  DSP_NAME(Dft2ScaledC32##Family, *ScaledKernelOf<Family, Direction::Forward, 2>())

// DftFwd16C32Avx, DftFwd16ScaledC32Avx, DftInv16C32Avx and DftInv16ScaledC32Avx.
#define DSP_DFT_NAMES(Length, Family)                                                                 \
  DSP_NAME(DftFwd##Length##C32##Family, *PlainKernelOf<Family, Direction::Forward, Length>());        \
  DSP_NAME(DftFwd##Length##ScaledC32##Family, *ScaledKernelOf<Family, Direction::Forward, Length>()); \
  DSP_NAME(DftInv##Length##C32##Family, *PlainKernelOf<Family, Direction::Inverse, Length>());        \
  DSP_NAME(DftInv##Length##ScaledC32##Family, *ScaledKernelOf<Family, Direction::Inverse, Length>())
