// The vector types and everything that needs an intrinsic. Kernels are written in these words and in the operators
// +, - and *, which work lane by lane and round once each. The 256-bit types exist only in the AVX families' builds.
#pragma once

#include <immintrin.h>

#include <type_traits>

#include "dsp/core/family.h"
#include "dsp/core/types.h"

namespace dsp {

using F32x4 = float __attribute__((vector_size(16)));
using F64x2 = double __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));
#ifdef __AVX__
using F32x8 = float __attribute__((vector_size(32)));
using F64x4 = double __attribute__((vector_size(32)));
using U32x8 = uint32_t __attribute__((vector_size(32)));
/// The widest vectors of the family being compiled.
using WideF32 = F32x8;
using WideF64 = F64x4;
#else
using WideF32 = F32x4;
using WideF64 = F64x2;
#endif

/// The vector of words that is as wide as WideF32.
using WideU32 = uint32_t __attribute__((vector_size(sizeof(WideF32))));

template <class V>
using LaneOf = std::remove_cvref_t<decltype(V{}[0])>;

template <class V>
inline constexpr int LaneCount = sizeof(V) / sizeof(LaneOf<V>);

/// The same bits as another vector type of the same width.
template <class To, class From>
DSP_INLINE To BitCast(From value) {
  return __builtin_bit_cast(To, value);
}

/// `value` in every lane.
template <class V>
DSP_INLINE constexpr V Broadcast(LaneOf<V> value) {
  if constexpr (LaneCount<V> == 2) return V{value, value};
  if constexpr (LaneCount<V> == 4) return V{value, value, value, value};
  if constexpr (LaneCount<V> == 8) return V{value, value, value, value, value, value, value, value};
}

/// Pins running values to registers at this point. With the eight registers of 32-bit code the compiler otherwise
/// likes to keep an accumulator on the stack, or to reorder a loop until it must.
template <class V, class... More>
DSP_INLINE void KeepInRegisters(V& value, More&... more) {
  asm("" : "+x"(value));
  (KeepInRegisters(more), ...);
}

/// Stops the compiler from moving a load or a store across this point. It costs no instruction.
DSP_INLINE void KeepAccessOrder() { asm volatile("" ::: "memory"); }

/// Has `value` computed by this point, and not put off until it is needed. Unlike KeepInRegisters it hides nothing from
/// the compiler, and so costs no copies in two-operand code.
template <class V>
DSP_INLINE void FinishHere(V value) {
  asm volatile("" : : "x"(value));
}

// ---- Loads and stores

/// How a value travels between memory and a register. The value itself never depends on it.
enum class Access {
  Aligned,    ///< in one move, at a multiple of its size
  Unaligned,  ///< in one move, at any address
  Halves,     ///< a vector in two moves of half its size, at any address
  Quarters,   ///< a 128-bit vector loaded in four moves of 4 bytes, at any address
  Streaming,  ///< an aligned vector store that bypasses the caches; StoreFence must follow the last one
};

/// Turns a test made once into a template argument: runs `body<Access::Aligned>()` or `body<Otherwise>()`.
template <Access Otherwise, class Body>
DSP_INLINE void WithAccess(bool aligned, Body body) {
  if (aligned) {
    body.template operator()<Access::Aligned>();
  } else {
    body.template operator()<Otherwise>();
  }
}

template <class T>
struct [[gnu::may_alias]] AlignedSlot {
  T value;
};

template <class T>
struct [[gnu::may_alias, gnu::packed]] UnalignedSlot {
  T value;
};

/// Eight bytes, such as one complex sample, into lanes 0 and 1; the other lanes are zero.
DSP_INLINE F32x4 LoadLowPair(const void* from) {
  return _mm_castsi128_ps(_mm_loadl_epi64(static_cast<const __m128i_u*>(from)));
}

/// Eight bytes from each of two places.
DSP_INLINE F32x4 LoadPairs(const void* low, const void* high) {
  return _mm_loadh_pi(LoadLowPair(low), static_cast<const __m64*>(high));
}

/// Sixteen bytes, read four at a time.
DSP_INLINE F32x4 LoadQuarters(const void* from) {
  const auto* quarters = static_cast<const UnalignedSlot<int32_t>*>(from);
  const auto pair = [=](int first) DSP_INLINE_LAMBDA {
    return _mm_unpacklo_epi32(_mm_cvtsi32_si128(quarters[first].value), _mm_cvtsi32_si128(quarters[first + 1].value));
  };
  return _mm_castsi128_ps(_mm_unpacklo_epi64(pair(0), pair(2)));
}

DSP_INLINE void StoreLowPair(void* to, F32x4 value) { _mm_storel_pi(static_cast<__m64*>(to), value); }
DSP_INLINE void StoreHighPair(void* to, F32x4 value) { _mm_storeh_pi(static_cast<__m64*>(to), value); }

#ifdef __AVX__
DSP_INLINE F32x8 Join(F32x4 low, F32x4 high) { return _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1); }
DSP_INLINE F32x4 LowHalf(F32x8 value) { return _mm256_castps256_ps128(value); }
DSP_INLINE F32x4 HighHalf(F32x8 value) { return _mm256_extractf128_ps(value, 1); }
DSP_INLINE F64x4 Join(F64x2 low, F64x2 high) { return _mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1); }
DSP_INLINE F64x2 LowHalf(F64x4 value) { return _mm256_castpd256_pd128(value); }
DSP_INLINE F64x2 HighHalf(F64x4 value) { return _mm256_extractf128_pd(value, 1); }

/// Sixteen bytes, at any address, into both halves.
DSP_INLINE F32x8 LoadIntoBothHalves(const void* from) { return _mm256_broadcast_ps(static_cast<const __m128*>(from)); }
#endif

/// A vector or a scalar from memory of any type.
template <class T, Access A = Access::Unaligned>
DSP_INLINE T Load(const void* from) {
  static_assert(A != Access::Streaming);
  [[maybe_unused]] const void* upper = static_cast<const std::byte*>(from) + sizeof(T) / 2;
  if constexpr (A == Access::Aligned) return static_cast<const AlignedSlot<T>*>(from)->value;
  if constexpr (A == Access::Unaligned) return static_cast<const UnalignedSlot<T>*>(from)->value;
  if constexpr (A == Access::Halves && sizeof(T) == 16) return BitCast<T>(LoadPairs(from, upper));
  if constexpr (A == Access::Quarters) return BitCast<T>(LoadQuarters(from));
#ifdef __AVX__
  if constexpr (A == Access::Halves && sizeof(T) == 32) return BitCast<T>(Join(Load<F32x4>(from), Load<F32x4>(upper)));
#endif
}

/// A vector or a scalar to memory of any type.
template <Access A = Access::Unaligned, class T>
DSP_INLINE void Store(void* to, T value) {
  static_assert(A != Access::Quarters);
  [[maybe_unused]] void* upper = static_cast<std::byte*>(to) + sizeof(T) / 2;
  if constexpr (A == Access::Aligned) {
    static_cast<AlignedSlot<T>*>(to)->value = value;
  } else if constexpr (A == Access::Unaligned) {
    static_cast<UnalignedSlot<T>*>(to)->value = value;
#ifdef __AVX__
  } else if constexpr (A == Access::Halves && sizeof(T) == 32) {
    Store(to, LowHalf(BitCast<F32x8>(value)));
    Store(upper, HighHalf(BitCast<F32x8>(value)));
  } else if constexpr (A == Access::Streaming && sizeof(T) == 32) {
    _mm256_stream_ps(static_cast<float*>(to), BitCast<F32x8>(value));
#endif
  } else if constexpr (A == Access::Halves) {
    StoreLowPair(to, BitCast<F32x4>(value));
    StoreHighPair(upper, BitCast<F32x4>(value));
  } else {
    _mm_stream_ps(static_cast<float*>(to), BitCast<F32x4>(value));
  }
}

/// Orders the streaming stores before everything that follows.
DSP_INLINE void StoreFence() { _mm_sfence(); }

/// Asks for the cache line `bytesAhead` past `position`, which may lie beyond the array: a prefetch never faults.
DSP_INLINE void Prefetch(const void* position, int bytesAhead) {
  _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(position) + bytesAhead), _MM_HINT_T0);
}

/// The same for data that is used once.
DSP_INLINE void PrefetchNonTemporal(const void* position, int bytesAhead) {
  _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(position) + bytesAhead), _MM_HINT_NTA);
}

// ---- Rearranging lanes. A 256-bit vector is two 128-bit vectors side by side unless "halves" are named.

/// (a[A0], a[A1], b[B0], b[B1])
template <int A0, int A1, int B0, int B1, class V>
DSP_INLINE V Pick(V a, V b) {
  constexpr int Selector = _MM_SHUFFLE(B1, B0, A1, A0);
  if constexpr (sizeof(V) == 16) return _mm_shuffle_ps(a, b, Selector);
#ifdef __AVX__
  if constexpr (sizeof(V) == 32) return _mm256_shuffle_ps(a, b, Selector);
#endif
}

/// (a0, b0, a1, b1) and (a2, b2, a3, b3)
DSP_INLINE F32x4 ZipLow(F32x4 a, F32x4 b) { return _mm_unpacklo_ps(a, b); }
DSP_INLINE F32x4 ZipHigh(F32x4 a, F32x4 b) { return _mm_unpackhi_ps(a, b); }
#ifdef __AVX__
DSP_INLINE F32x8 ZipLow(F32x8 a, F32x8 b) { return _mm256_unpacklo_ps(a, b); }
DSP_INLINE F32x8 ZipHigh(F32x8 a, F32x8 b) { return _mm256_unpackhi_ps(a, b); }

/// The low halves of `a` and `b`, and their high halves.
DSP_INLINE F32x8 LowHalves(F32x8 a, F32x8 b) { return Join(LowHalf(a), LowHalf(b)); }
DSP_INLINE F32x8 HighHalves(F32x8 a, F32x8 b) { return _mm256_permute2f128_ps(a, b, 0x31); }
#endif

/// The 16 bytes that begin `Offset` bytes into `low` and run on into `high`.
template <int Offset>
DSP_INLINE F32x4 BytesFrom(F32x4 low, F32x4 high) {
#ifdef __SSSE3__
  return BitCast<F32x4>(_mm_alignr_epi8(BitCast<__m128i>(high), BitCast<__m128i>(low), Offset));
#else
  return BitCast<F32x4>(_mm_srli_si128(BitCast<__m128i>(low), Offset) |
                        _mm_slli_si128(BitCast<__m128i>(high), 16 - Offset));
#endif
}

/// (a0, a1, b0, b1): the first complex sample of each.
template <class V>
DSP_INLINE V LowPairs(V a, V b) {
  return Pick<0, 1, 0, 1>(a, b);
}

/// (a2, a3, b2, b3): the second complex sample of each.
template <class V>
DSP_INLINE V HighPairs(V a, V b) {
  return Pick<2, 3, 2, 3>(a, b);
}

/// (a0, a2, b0, b2): the real parts of interleaved samples.
template <class V>
DSP_INLINE V EvenLanes(V a, V b) {
  return Pick<0, 2, 0, 2>(a, b);
}

/// (a1, a3, b1, b3): the imaginary parts of interleaved samples.
template <class V>
DSP_INLINE V OddLanes(V a, V b) {
  return Pick<1, 3, 1, 3>(a, b);
}

/// Exchanges the real and the imaginary part of every interleaved sample.
template <class V>
DSP_INLINE V SwapParts(V z) {
  return Pick<1, 0, 3, 2>(z, z);
}

/// The real part, or the imaginary part, of every interleaved sample in both of its lanes.
template <class V>
DSP_INLINE V RealParts(V z) {
#ifdef __SSE3__
  if constexpr (sizeof(V) == 16) return _mm_moveldup_ps(z);
#endif
  return Pick<0, 0, 2, 2>(z, z);
}

template <class V>
DSP_INLINE V ImaginaryParts(V z) {
#ifdef __SSE3__
  if constexpr (sizeof(V) == 16) return _mm_movehdup_ps(z);
#endif
  return Pick<1, 1, 3, 3>(z, z);
}

/// All the lanes of a vector of doubles, in the opposite order.
DSP_INLINE F64x2 Reversed(F64x2 value) { return __builtin_shufflevector(value, value, 1, 0); }
#ifdef __AVX__
DSP_INLINE F64x4 Reversed(F64x4 value) { return __builtin_shufflevector(value, value, 3, 2, 1, 0); }
#endif

// ---- Arithmetic beyond the operators

/// The sum of a vector of doubles. Of four lanes, the high half is first added onto the low half.
DSP_INLINE double SumOfLanes(F64x2 value) { return value[0] + value[1]; }
#ifdef __AVX__
DSP_INLINE double SumOfLanes(F64x4 value) { return SumOfLanes(LowHalf(value) + HighHalf(value)); }
#endif

/// Negates the lanes whose flag is set, exactly, by their sign bits.
template <bool Lane0, bool Lane1, bool Lane2, bool Lane3, class V>
DSP_INLINE V NegateLanes(V value) {
  constexpr auto Sign = [](bool negate) { return negate ? -0.0f : 0.0f; };
  constexpr float S0 = Sign(Lane0), S1 = Sign(Lane1), S2 = Sign(Lane2), S3 = Sign(Lane3);
  if constexpr (sizeof(V) == 16) return _mm_xor_ps(value, V{S0, S1, S2, S3});
#ifdef __AVX__
  if constexpr (sizeof(V) == 32) return _mm256_xor_ps(value, V{S0, S1, S2, S3, S0, S1, S2, S3});
#endif
}

/// a·b + c on scalars or vectors. This and the three below are the only places where a product is fused: the Avx2
/// build rounds once, every other build rounds the product and then the sum.
#ifdef __FMA__
DSP_INLINE float MulAdd(float a, float b, float c) { return __builtin_fmaf(a, b, c); }
DSP_INLINE double MulAdd(double a, double b, double c) { return __builtin_fma(a, b, c); }
DSP_INLINE F32x4 MulAdd(F32x4 a, F32x4 b, F32x4 c) { return _mm_fmadd_ps(a, b, c); }
DSP_INLINE F64x2 MulAdd(F64x2 a, F64x2 b, F64x2 c) { return _mm_fmadd_pd(a, b, c); }
DSP_INLINE F32x8 MulAdd(F32x8 a, F32x8 b, F32x8 c) { return _mm256_fmadd_ps(a, b, c); }
DSP_INLINE F64x4 MulAdd(F64x4 a, F64x4 b, F64x4 c) { return _mm256_fmadd_pd(a, b, c); }
#else
template <class T>
DSP_INLINE T MulAdd(T a, T b, T c) {
  return a * b + c;
}
#endif

/// a·b − c
template <class T>
DSP_INLINE T MulSub(T a, T b, T c) {
#ifdef __FMA__
  return MulAdd(a, b, -c);
#else
  return a * b - c;
#endif
}

/// c − a·b
template <class T>
DSP_INLINE T NegMulAdd(T a, T b, T c) {
#ifdef __FMA__
  return MulAdd(-a, b, c);
#else
  return c - a * b;
#endif
}

/// a·b − c in the even lanes and a·b + c in the odd ones: the last step of a product of interleaved samples.
DSP_INLINE WideF32 MulSubAdd(WideF32 a, WideF32 b, WideF32 c) {
#if defined(__FMA__)
  return _mm256_fmaddsub_ps(a, b, c);
#elif defined(__AVX__)
  return _mm256_addsub_ps(a * b, c);
#elif defined(__SSE3__)
  return _mm_addsub_ps(a * b, c);
#else
  return a * b + NegateLanes<true, false, true, false>(c);
#endif
}

}  // namespace dsp
