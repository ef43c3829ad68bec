#include "dsp/core/alignment.h"
#include "dsp/fir/direct_sum.h"

namespace dsp {
namespace {

using enum Access;

// The outputs in a 128-bit and in a 256-bit vector.
constexpr int Pair = 2;
constexpr int Quad = 4;

// The outputs in a step of a pass that has only one position, and so little else to hide its loop behind.
constexpr int OnePositionStep = 4 * Quad;

// The records of consecutive positions, as a pass holds them.
template <int Positions>
struct Group {
  F32x8 a[Positions];
  F32x8 b[Positions];
};

template <int Positions>
DSP_INLINE Group<Positions> LoadGroup(const FirDirectTapRecord* taps) {
  Group<Positions> group;
  DSP_UNROLL
  for (int k = 0; k < Positions; ++k) LoadRecord(taps + (Positions - 1 - k), group.a[k], group.b[k]);
  return group;
}

// As much of `part` as a vector of type V holds.
template <class V>
DSP_INLINE V Narrow(F32x8 part) {
  if constexpr (sizeof(V) == sizeof(part)) return part;
  if constexpr (sizeof(V) < sizeof(part)) return LowHalf(part);
}

// Σ x[k]·parts[k]. Avx adds four products as a tree; Avx2 can fuse them only in a chain.
template <class Family, class V, int Positions>
DSP_INLINE V SumOfProducts(const V (&x)[Positions], const F32x8 (&parts)[Positions]) {
  const auto part = [&](int k) DSP_INLINE_LAMBDA { return Narrow<V>(parts[k]); };
  if constexpr (Is<Family, Avx> && Positions == 4) {
    return (x[0] * part(0) + x[1] * part(1)) + (x[2] * part(2) + x[3] * part(3));
  } else {
    V sum = x[0] * part(0);
    DSP_UNROLL
    for (int k = 1; k < Positions; ++k) sum = MulAdd(x[k], part(k), sum);
    return sum;
  }
}

// Applies a group to one, two or four outputs.
template <class Family, DirectPass P, int Outputs, int Positions>
DSP_INLINE void Apply(const Group<Positions>& group, const ComplexF32* src, ComplexF32* dst) {
  using V = decltype(LoadSamples<Outputs>(src));
  V x[Positions];
  DSP_UNROLL
  for (int k = 0; k < Positions; ++k) {
    x[k] = LoadSamples<Outputs>(src + k);
    KeepInRegisters(x[k]);  // or it is loaded again to be swapped, and many of these loads cross a cache line
  }
  V sum = SumOfProducts<Family>(x, group.a);
  DSP_UNROLL
  for (V& input : x) input = SwapParts(input);
  sum += SumOfProducts<Family>(x, group.b);
  if constexpr (P == DirectPass::Later) sum += LoadSamples<Outputs, Aligned>(dst);
  StoreSamples<Outputs, Aligned>(dst, sum);
}

// Applies the `Positions` records at `taps` to every output. `dst` lies on a 32-byte boundary.
template <class Family, DirectPass P, int Positions>
void RunPass(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t count) {
  const Group<Positions> group = LoadGroup<Positions>(taps);
  int32_t i = 0;
  if constexpr (Positions == 1) {
    for (; count - i >= OnePositionStep; i += OnePositionStep) {
      DSP_UNROLL
      for (int j = 0; j < OnePositionStep; j += Quad) Apply<Family, P, Quad>(group, src + i + j, dst + i + j);
    }
    for (; count - i >= Quad; i += Quad) Apply<Family, P, Quad>(group, src + i, dst + i);
  } else {
    for (; count - i >= 2 * Quad; i += Quad) Apply<Family, P, Quad>(group, src + i, dst + i);
    for (; count - i >= Pair; i += Pair) Apply<Family, P, Pair>(group, src + i, dst + i);
  }
  for (; i < count; ++i) Apply<Family, P, 1>(group, src + i, dst + i);
}

// The pass of the next group, when the records below `tapsLeft` are still to be applied.
template <class Family, DirectPass P>
void RunNextPass(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t count,
                 int32_t tapsLeft) {
  if (tapsLeft == 1) return RunPass<Family, P, 1>(taps, src, dst, count);
  if (tapsLeft == 2) return RunPass<Family, P, 2>(taps, src, dst, count);
  if (tapsLeft == 3) return RunPass<Family, P, 3>(taps, src, dst, count);
  RunPass<Family, P, DirectGroupLen>(taps + (tapsLeft - DirectGroupLen), src, dst, count);
}

template <class Family>
void FilterTapMajor(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t count,
                    int32_t tapsLen) {
  for (; count > 0 && !IsAligned(dst, sizeof(F32x8)); --count) FilterInTurn<1>(taps, src++, dst++, tapsLen);
  if (count == 0) return;
  RunNextPass<Family, DirectPass::First>(taps, src, dst, count, tapsLen);
  for (int32_t k = DirectGroupLen; k < tapsLen; k += DirectGroupLen) {
    RunNextPass<Family, DirectPass::Later>(taps, src + k, dst, count, tapsLen - k);
  }
}

// For samples that straddle their own boundaries: the sums stay in registers, and every output is stored once.
template <class Family>
void FilterOutputMajor(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t count,
                       int32_t tapsLen) {
  constexpr Access Loads = Is<Family, Avx> ? Halves : Unaligned;
  int32_t i = 0;
  for (; count - i >= Quad; i += Quad) FilterInTurn<Quad, Loads>(taps, src + i, dst + i, tapsLen);
  for (; i < count; ++i) FilterInTurn<1>(taps, src + i, dst + i, tapsLen);
}

}  // namespace

template <class Family>
void FirDirectByPasses(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t count,
                       int32_t tapsLen) {
  if (IsAligned(src, sizeof(ComplexF32)) && IsAligned(dst, sizeof(ComplexF32))) {
    FilterTapMajor<Family>(taps, src, dst, count, tapsLen);
  } else {
    FilterOutputMajor<Family>(taps, src, dst, count, tapsLen);
  }
}
DSP_INSTANTIATE(FirDirectByPasses<DSP_FAMILY>);

}  // namespace dsp
