// The arithmetic of every pass, on split blocks of any width and in both directions.
#pragma once

#include <array>

#include "dsp/fft/common/direction.h"
#include "dsp/fft/common/split.h"

namespace dsp {

/// The float nearest to √½.
inline constexpr float SqrtHalf = 0x1.6a09e6p-1f;

template <class T>
struct Pair {
  T first;
  T second;
};

template <class V>
using Quad = std::array<Split<V>, 4>;

/// W^k, W^2k and W^3k for the positions k of a block.
template <class V>
struct Twiddles {
  Split<V> w1;
  Split<V> w2;
  Split<V> w3;
};

/// z·w forward, z·conj(w) inverse. Avx2 fuses the products with the real part of w.
template <Direction D, class V>
DSP_INLINE Split<V> Twiddle(Split<V> z, const Split<V>& w) {
  z = LoadedOnce(z);
  if constexpr (D == Direction::Forward) return {MulSub(z.re, w.re, z.im * w.im), MulAdd(z.im, w.re, z.re * w.im)};
  if constexpr (D == Direction::Inverse) return {MulAdd(z.re, w.re, z.im * w.im), MulSub(z.im, w.re, z.re * w.im)};
}

/// a + b and a − b
template <class T>
DSP_INLINE Pair<T> SumAndDifference(const T& a, const T& b) {
  return {a + b, a - b};
}

/// a + ω·b and a − ω·b, where ω is the direction's quarter turn: −i forward, +i inverse.
template <Direction D, class V>
DSP_INLINE Pair<Split<V>> SumAndDifferenceTurned(const Split<V>& a, const Split<V>& b) {
  if constexpr (D == Direction::Forward) return {{a.re + b.im, a.im - b.re}, {a.re - b.im, a.im + b.re}};
  if constexpr (D == Direction::Inverse) return {{a.re - b.im, a.im + b.re}, {a.re + b.im, a.im - b.re}};
}

/// The same on vectors of interleaved samples.
template <Direction D, class V>
DSP_INLINE Pair<V> SumAndDifferenceTurned(const V& a, const V& b) {
  const V minusIB = NegateLanes<false, true, false, true>(SwapParts(b));
  if constexpr (D == Direction::Forward) return {a + minusIB, a - minusIB};
  if constexpr (D == Direction::Inverse) return {a - minusIB, a + minusIB};
}

/// The second half of a 4-point transform, from the sum and difference of its even and of its odd inputs.
template <Direction D, class T>
DSP_INLINE std::array<T, 4> FinishDft4(const Pair<T>& even, const Pair<T>& odd) {
  // Not const: GCC 12 copies from a const aggregate through the stack, eight bytes at a time.
  auto [second, fourth] = SumAndDifferenceTurned<D>(even.second, odd.second);
  return {even.first + odd.first, second, even.first - odd.first, fourth};
}

/// The 4-point transform, in natural order, of split blocks or of vectors of interleaved samples, lane by lane.
template <Direction D, class T>
DSP_INLINE std::array<T, 4> Dft4(const T& x0, const T& x1, const T& x2, const T& x3) {
  return FinishDft4<D>(SumAndDifference(x0, x2), SumAndDifference(x1, x3));
}

/// The quarters of a group stand in bit-reversed order, so the second takes w2 and the third w1.
template <Direction D, class V>
DSP_INLINE Quad<V> Radix4Butterfly(const Quad<V>& x, const Twiddles<V>& w) {
  const auto second = Twiddle<D>(x[1], w.w2);
  const auto even = SumAndDifference(LoadedOnce(x[0]), second);
  const auto odd = SumAndDifference(Twiddle<D>(x[2], w.w1), Twiddle<D>(x[3], w.w3));
  return FinishDft4<D>(even, odd);
}

}  // namespace dsp
