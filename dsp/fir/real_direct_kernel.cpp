#include "dsp/fir/real_direct_kernel.h"

#include "dsp/core/alignment.h"
#include "dsp/fir/direct_sum.h"
#include "dsp/fir/shifted_loads.h"

namespace dsp {
namespace {

using enum Access;

constexpr int Lanes = LaneCount<F32x4>;

template <int Positions>
constexpr int VectorsPerBlock = Positions <= 2 ? 4 : 2;

// The records of consecutive positions, the last of `taps` first.
template <int Positions>
struct Group {
  DSP_INLINE explicit Group(const FirDirectTapRecordF32* taps) {
    DSP_UNROLL
    for (int k = 0; k < Positions; ++k) weights[k] = Load<F32x4, Aligned>(taps + (Positions - 1 - k));
  }

  F32x4 weights[Positions];
};

template <int Positions, class Product>
DSP_INLINE auto SumOfProducts(Product product) {
  if constexpr (Positions == 1) return product(0);
  if constexpr (Positions == 2) return product(0) + product(1);
  if constexpr (Positions == 3) return (product(0) + product(1)) + product(2);
  if constexpr (Positions == 4) return (product(0) + product(1)) + (product(2) + product(3));
}

// What a group adds to one vector of outputs in a block of `Vectors`.
template <int Skew, int Vectors = 1, int Positions>
DSP_INLINE F32x4 SumGroup(const Group<Positions>& group, const float* src, int vector = 0) {
  return SumOfProducts<Positions>([&](int k) DSP_INLINE_LAMBDA {
    return LoadShifted<Skew>(src, Vectors * Lanes + Positions - 1, vector * Lanes + k) * group.weights[k];
  });
}

template <DirectPass P, Access A, class T>
DSP_INLINE void Deliver(float* dst, T sum) {
  if constexpr (P == DirectPass::Later) sum += Load<T, A>(dst);
  Store<A>(dst, sum);
}

// Applies a group to as many blocks of `Vectors` as fit, then to ever smaller ones, then to single outputs.
template <DirectPass P, int Skew, Access Stores, int Vectors, int Positions>
DSP_INLINE void Apply(const Group<Positions>& group, const float* src, float* dst, int32_t count) {
  constexpr int Block = Vectors * Lanes;
  for (; count >= Block; count -= Block, src += Block, dst += Block) {
    F32x4 sums[Vectors];  // a store in between would make every vector load its inputs afresh
    DSP_UNROLL
    for (int v = 0; v < Vectors; ++v) sums[v] = SumGroup<Skew, Vectors>(group, src, v);
    DSP_UNROLL
    for (int v = 0; v < Vectors; ++v) Deliver<P, Stores>(dst + v * Lanes, sums[v]);
  }
  if constexpr (Vectors > 1) {
    Apply<P, Skew, Stores, Vectors / 2>(group, src, dst, count);
  } else {
    for (; count > 0; --count, ++src, ++dst) {
      const auto product = [&](int k) DSP_INLINE_LAMBDA { return Load<float>(src + k) * group.weights[k][0]; };
      Deliver<P, Stores>(dst, SumOfProducts<Positions>(product));
    }
  }
}

// The pass of the next group, when the records below `tapsLeft` are still to be applied.
template <DirectPass P, int Skew, Access Stores>
void RunNextPass(const FirDirectTapRecordF32* taps, const float* src, float* dst, int32_t count, int32_t tapsLeft) {
  const auto run = [&]<int Positions>(const Group<Positions>& group) DSP_INLINE_LAMBDA {
    Apply<P, Skew, Stores, VectorsPerBlock<Positions>>(group, src, dst, count);
  };
  if (tapsLeft == 1) return run(Group<1>(taps));
  if (tapsLeft == 2) return run(Group<2>(taps));
  if (tapsLeft == 3) return run(Group<3>(taps));
  run(Group<DirectGroupLen>(taps + (tapsLeft - DirectGroupLen)));
}

// One output, as a running sum of one product at a time.
float SumInTurn(const FirDirectTapRecordF32* taps, const float* src, int32_t tapsLen) {
  float sum = 0;
  for (int32_t k = 0; k < tapsLen; ++k) sum += Load<float>(src + k) * taps[tapsLen - 1 - k].copies[0];
  return sum;
}

// The four outputs whose oldest inputs are at `src`.
template <int Skew>
DSP_INLINE F32x4 SumVector(const FirDirectTapRecordF32* taps, const float* src, int32_t tapsLen) {
  F32x4 sum = {};
  int32_t left = tapsLen;
  for (; left >= DirectGroupLen; left -= DirectGroupLen, src += DirectGroupLen) {
    sum += SumGroup<Skew>(Group<DirectGroupLen>(taps + (left - DirectGroupLen)), src);
  }
  if (left == 3) {
    return (sum + SumGroup<UnknownSkew>(Group<1>(taps), src + 2)) + SumGroup<Skew>(Group<2>(taps + 1), src);
  }
  if (left == 2) return sum + SumGroup<Skew>(Group<2>(taps), src);
  if (left == 1) return sum + SumGroup<Skew>(Group<1>(taps), src);
  return sum;
}

// For a `dst` that cannot be aligned: the sums stay in registers, and every output is stored once.
template <int Skew>
void FilterOutputMajor(const FirDirectTapRecordF32* taps, const float* src, float* dst, int32_t count,
                       int32_t tapsLen) {
  int32_t i = 0;
  for (; count - i >= Lanes; i += Lanes) Store(dst + i, SumVector<Skew>(taps, src + i, tapsLen));
  for (; i < count; ++i) Store(dst + i, SumInTurn(taps, src + i, tapsLen));
}

template <int Skew>
void FilterTapMajor(const FirDirectTapRecordF32* taps, const float* src, float* dst, int32_t count, int32_t tapsLen) {
  RunNextPass<DirectPass::First, Skew, Aligned>(taps, src, dst, count, tapsLen);
  for (int32_t k = DirectGroupLen; k < tapsLen; k += DirectGroupLen) {
    RunNextPass<DirectPass::Later, Skew, Aligned>(taps, src + k, dst, count, tapsLen - k);
  }
}

template <int Skew>
void Filter(const FirDirectTapRecordF32* taps, const float* src, float* dst, int32_t count, int32_t tapsLen) {
  if (IsAligned(dst, sizeof(F32x4))) {
    FilterTapMajor<Skew>(taps, src, dst, count, tapsLen);
  } else if (tapsLen <= DirectGroupLen) {
    RunNextPass<DirectPass::First, Skew, Unaligned>(taps, src, dst, count, tapsLen);
  } else {
    FilterOutputMajor<Skew>(taps, src, dst, count, tapsLen);
  }
}

}  // namespace

void FirDirectKernelF32Sse2(const FirDirectTapRecordF32* taps, const float* src, float* dst, int32_t count,
                            int32_t tapsLen) {
  if (tapsLen <= 0) return;
  if (IsAligned(dst, sizeof(float))) {
    for (; count > 0 && !IsAligned(dst, sizeof(F32x4)); --count) *dst++ = SumInTurn(taps, src++, tapsLen);
  }
  if (count <= 0) return;

  const int skew = SkewOf(src);
  if (skew == 0) return Filter<0>(taps, src, dst, count, tapsLen);
  if (skew == 1) return Filter<1>(taps, src, dst, count, tapsLen);
  if (skew == 2) return Filter<2>(taps, src, dst, count, tapsLen);
  if (skew == 3) return Filter<3>(taps, src, dst, count, tapsLen);
  Filter<UnknownSkew>(taps, src, dst, count, tapsLen);
}

}  // namespace dsp
