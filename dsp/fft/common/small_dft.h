// The arithmetic that the straight-line kernels of both widths share. It works on vectors of interleaved samples.
#pragma once

#include <utility>

#include "dsp/fft/common/butterfly.h"

namespace dsp {

// ---- Twiddle rows

/// The floats nearest to cos(jπ/32) for j from 0 to 16: a quarter of the circle of the longest kernel.
inline constexpr std::array QuarterCircleCosines = {1.0f,
                                                    0x1.fd88dap-1f,
                                                    0x1.f6297cp-1f,
                                                    0x1.e9f416p-1f,
                                                    0x1.d906bcp-1f,
                                                    0x1.c38b3p-1f,
                                                    0x1.a9b662p-1f,
                                                    0x1.8bc806p-1f,
                                                    SqrtHalf,
                                                    0x1.44cf32p-1f,
                                                    0x1.1c73b4p-1f,
                                                    0x1.e2b5d4p-2f,
                                                    0x1.87de2ap-2f,
                                                    0x1.294062p-2f,
                                                    0x1.8f8b84p-3f,
                                                    0x1.917a6cp-4f,
                                                    0.0f};

/// exp(−2πi·exponent/length) for a length that divides 64. Every zero is +0.
DSP_INLINE constexpr ComplexF32 KernelRoot(int exponent, int length) {
  constexpr int Quarter = QuarterCircleCosines.size() - 1;
  const int angle = exponent * (4 * Quarter / length);
  ComplexF32 root = {QuarterCircleCosines[angle % Quarter], 0.0f - QuarterCircleCosines[Quarter - angle % Quarter]};
  for (int turn = 0; turn < angle / Quarter; ++turn) root = {root.im, 0.0f - root.re};
  return root;
}

/// One factor cos θ − i·sin θ for each sample of a vector, laid out so that a product needs a single shuffle:
///
///     cosines  | cos θ0   cos θ0 | cos θ1   cos θ1 | ...
///     sines    | sin θ0  −sin θ0 | sin θ1  −sin θ1 | ...
template <class V>
struct TwiddleRow {
  V cosines;
  V sines;
};

/// The row of W^first, W^(first + step), ... with W = exp(−2πi/length), for use in a constant.
template <class V>
DSP_INLINE constexpr TwiddleRow<V> MakeTwiddleRow(int length, int first, int step) {
  std::array<float, LaneCount<V>> cosines{};
  std::array<float, LaneCount<V>> sines{};
  for (int lane = 0; lane < LaneCount<V>; ++lane) {
    const ComplexF32 root = KernelRoot(first + lane / 2 * step, length);
    cosines[lane] = root.re;
    sines[lane] = lane % 2 == 0 ? 0.0f - root.im : root.im;
  }
  return [&]<size_t... Lanes>(std::index_sequence<Lanes...>) {
    return TwiddleRow<V>{V{cosines[Lanes]...}, V{sines[Lanes]...}};
  }
  (std::make_index_sequence<LaneCount<V>>{});
}

/// z·w forward, z·conj(w) inverse. Avx2 fuses the products with the cosines.
template <Direction D, class V>
DSP_INLINE V Twiddle(V z, const TwiddleRow<V>& w) {
  if constexpr (D == Direction::Forward) return MulAdd(z, w.cosines, SwapParts(z) * w.sines);
  if constexpr (D == Direction::Inverse) return MulSub(z, w.cosines, SwapParts(z) * w.sines);
}

// ---- Scaling. A plain kernel and its scaled twin are one body, which is handed one of these.

struct Unscaled {
  template <class V>
  DSP_INLINE V operator()(V value) const {
    return value;
  }
};

struct ScaledBy {
  float factor;

  template <class V>
  DSP_INLINE V operator()(V value) const {
    return value * Broadcast<V>(factor);
  }
};

/// The sum and the difference of the scaled `a` and the scaled `b`. Avx2 fuses the product with `a`.
template <class V>
DSP_INLINE Pair<V> SumAndDifference(V a, V b, ScaledBy scale) {
  const V factor = Broadcast<V>(scale.factor);
  return {MulAdd(factor, a, scale(b)), MulSub(factor, a, scale(b))};
}

template <class V>
DSP_INLINE Pair<V> SumAndDifference(V a, V b, Unscaled /*scale*/) {
  return SumAndDifference(a, b);
}

// ---- The 8-point transform across vectors

/// The 8-point transform of the scaled x, in natural order, lane by lane.
///
/// Two of the first differences are taken backwards. The two rotations by an eighth of a turn then share their
/// products with √½, of which Avx2 fuses one.
template <Direction D, class V, class Scale = Unscaled>
DSP_INLINE std::array<V, 8> Dft8(const std::array<V, 8>& x, Scale scale = {}) {
  const auto [sum04, difference04] = SumAndDifference(x[0], x[4], scale);
  const auto [sum62, difference62] = SumAndDifference(x[6], x[2], scale);
  const auto [sum15, difference15] = SumAndDifference(x[1], x[5], scale);
  const auto [sum73, difference73] = SumAndDifference(x[7], x[3], scale);

  const auto [y0, y6, y4, y2] = Dft4<D>(sum04, sum73, sum62, sum15);

  const auto [straight, across] = SumAndDifference(difference73, difference15, ScaledBy{SqrtHalf});
  const auto [y7, y1] = SumAndDifferenceTurned<D>(difference04 + straight, across + difference62);
  const auto [y5, y3] = SumAndDifferenceTurned<D>(difference04 - straight, across - difference62);
  return {y0, y1, y2, y3, y4, y5, y6, y7};
}

// ---- The whole kernels of up to eight points, which are too short for more than 128 bits. They scale their results.

template <class Scale>
DSP_INLINE void Dft1Kernel(const ComplexF32* src, ComplexF32* dst, Scale scale) {
  StoreLowPair(dst, scale(LoadLowPair(src)));
}

template <class Scale>
DSP_INLINE void Dft2Kernel(const ComplexF32* src, ComplexF32* dst, Scale scale) {
  const auto [sum, difference] = SumAndDifference(LoadLowPair(src), LoadLowPair(src + 1));
  StoreLowPair(dst + 1, scale(difference));
  StoreLowPair(dst, scale(sum));
}

template <Direction D, class Scale>
DSP_INLINE void Dft4Kernel(const ComplexF32* src, ComplexF32* dst, Scale scale) {
  const auto y = Dft4<D>(LoadLowPair(src), LoadLowPair(src + 1), LoadLowPair(src + 2), LoadLowPair(src + 3));
  DSP_UNROLL
  for (int k = 0; k < 4; ++k) StoreLowPair(dst + k, scale(y[k]));
}

/// Each vector pairs an even sample with an odd one, so one 4-point transform serves both. The odd samples' results
/// are then rotated by 0 to 3 eighths of a turn, and added to and taken from the even samples'.
template <Direction D, Access Stores, class Scale>
DSP_INLINE void Dft8Kernel(const ComplexF32* src, ComplexF32* dst, Scale scale) {
  constexpr bool Forward = D == Direction::Forward;
  const auto y = Dft4<D>(Load<F32x4>(src), Load<F32x4>(src + 2), Load<F32x4>(src + 4), Load<F32x4>(src + 6));

  const F32x4 rotated02 = NegateLanes<false, false, !Forward, Forward>(Pick<2, 3, 3, 2>(y[0], y[2]));
  const F32x4 turned13 = NegateLanes<!Forward, Forward, Forward, !Forward>(Pick<3, 2, 3, 2>(y[1], y[3]));
  const F32x4 rotated13 = (HighPairs(y[1], y[3]) + turned13) * F32x4{SqrtHalf, SqrtHalf, -SqrtHalf, -SqrtHalf};

  const auto [y01, y45] = SumAndDifference(LowPairs(y[0], y[1]), LowPairs(rotated02, rotated13));
  const auto [y23, y67] = SumAndDifference(LowPairs(y[2], y[3]), HighPairs(rotated02, rotated13));
  Store<Stores>(dst, scale(y01));
  Store<Stores>(dst + 2, scale(y23));
  Store<Stores>(dst + 4, scale(y45));
  Store<Stores>(dst + 6, scale(y67));
}

/// The body of every family's kernels of up to eight points.
template <class Family, Direction D, int Length, class Scale>
DSP_INLINE void DftKernel(const ComplexF32* src, ComplexF32* dst, Scale scale) requires(Length <= 8) {
  if constexpr (Length == 1) Dft1Kernel(src, dst, scale);
  if constexpr (Length == 2) Dft2Kernel(src, dst, scale);
  if constexpr (Length == 4) Dft4Kernel<D>(src, dst, scale);
  if constexpr (Length == 8) Dft8Kernel<D, SseFamily<Family> ? Access::Halves : Access::Unaligned>(src, dst, scale);
}

}  // namespace dsp
