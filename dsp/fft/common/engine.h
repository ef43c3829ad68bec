// What each width supplies to the entry points and to the large transform: the small kernels, the medium transform,
// the passes over bit-reversed data, and the tables of those two. They are defined in fft/sse and fft/avx.
// None of them tests anything or scales, the scaled kernels apart.
#pragma once

#include <array>
#include <type_traits>

#include "dsp/core/types.h"
#include "dsp/fft/common/direction.h"

namespace dsp {

/// The highest order that one straight-line kernel transforms.
template <class Family>
inline constexpr int32_t LastKernelOrder = AvxFamily<Family> ? 6 : 5;

using PlainKernel = void(const ComplexF32* src, ComplexF32* dst);
using ScaledKernel = void(const ComplexF32* src, ComplexF32* dst, float factor);

/// A family's kernels by order.
template <int32_t LastOrder>
struct FftKernelTables {
  std::array<PlainKernel*, LastOrder + 1> forward;
  std::array<ScaledKernel*, LastOrder + 1> forwardScaled;
  std::array<PlainKernel*, LastOrder + 1> inverse;
  std::array<ScaledKernel*, LastOrder + 1> inverseScaled;
};

extern const FftKernelTables<LastKernelOrder<Sse2>> FftKernelTablesC32Sse2;
extern const FftKernelTables<LastKernelOrder<Sse3>> FftKernelTablesC32Sse3;
extern const FftKernelTables<LastKernelOrder<Sse41>> FftKernelTablesC32Sse41;
extern const FftKernelTables<LastKernelOrder<Avx>> FftKernelTablesC32Avx;
extern const FftKernelTables<LastKernelOrder<Avx2>> FftKernelTablesC32Avx2;

/// The family whose medium transform, passes and tables `Family` uses: those of Sse3 and Sse41 are one code.
template <class Family>
using EngineOf = std::conditional_t<Is<Family, Sse41>, Sse3, Family>;

/// Emits both directions of a template <class Engine, Direction D> for one engine.
#define DSP_INSTANTIATE_ENGINE(Routine, Engine)         \
  DSP_INSTANTIATE(Routine<Engine, Direction::Forward>); \
  DSP_INSTANTIATE(Routine<Engine, Direction::Inverse>)

/// The names of a routine that exists once per engine.
#define DSP_FFT_ENGINE_NAMES(Stem) \
  DSP_FFT_NAMES(Stem, Sse2);       \
  DSP_FFT_SSE3_NAMES(Stem);        \
  DSP_FFT_AVX_NAMES(Stem)
#define DSP_FFT_SSE3_NAMES(Stem)                     \
  DSP_FFT_NAMES(Stem, Sse3);                         \
  DSP_NAME(FftFwd##Stem##Sse41, FftFwd##Stem##Sse3); \
  DSP_NAME(FftInv##Stem##Sse41, FftInv##Stem##Sse3)

/// The whole transform of `length` points in one call, natural order in and out. The length is a power of two, from 8
/// in the SSE families and from 128 in the AVX families. `work` holds `length` points and is aligned like a vector; it
/// is not touched if `dst` is so aligned and is not `src`.
template <SseFamily Engine, Direction D>
void FftMediumC32(const ComplexF32* src, ComplexF32* dst, int32_t length, const float* twiddles,
                  const int32_t* indexTable, void* work);
template <AvxFamily Engine, Direction D>
void FftMediumC32(const ComplexF32* src, ComplexF32* dst, int32_t length, const float* twiddles,
                  const int32_t* indexTable, void* work);

/// Transforms, in place, `length` points that stand in bit-reversed order: a power of two, from 32 in the SSE families
/// and from 128 in the AVX families. The result is in natural order, interleaved if `interleave` is 1 and in the split
/// format otherwise. `work` is as above; it is not touched if `data` is aligned like a vector.
template <SseFamily Engine, Direction D>
void FftPassesC32(ComplexF32* data, int32_t length, const float* twiddles, void* work, int32_t interleave);
template <AvxFamily Engine, Direction D>
void FftPassesC32(ComplexF32* data, int32_t length, const float* twiddles, void* work, int32_t interleave);

DSP_FFT_ENGINE_NAMES(MediumC32);
DSP_FFT_ENGINE_NAMES(PassesC32);

/// The twiddle table of those two for 2^order points, from order 3 on. It starts on a 64-byte boundary.
template <class Engine>
struct PassTwiddleTable {
  static int32_t Floats(int32_t order);
  static void Build(int32_t order, float* table);
};

/// The table through which the medium transform's first pass gathers its input.
template <class Engine>
struct MediumIndexTable {
  static int32_t Words(int32_t order);
  static void Build(int32_t order, int32_t* table);
};

}  // namespace dsp
