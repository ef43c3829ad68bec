// What the two complex direct kernels share. Position k of an output is its k-th oldest input, with the record that
// input meets: the positions walk the inputs upwards and the records downwards.
#pragma once

#include "dsp/core/vector.h"
#include "dsp/fir/direct_kernel.h"

namespace dsp {

/// The kernels take the positions in groups of this many, and then what is left.
inline constexpr int DirectGroupLen = 4;

/// One, two or four consecutive samples. A lone one stands in the low half of a 128-bit vector.
template <int Count, Access A = Access::Unaligned>
DSP_INLINE auto LoadSamples(const ComplexF32* from) {
  if constexpr (Count == 1) return LoadLowPair(from);
  if constexpr (Count > 1) return Load<std::conditional_t<Count == 2, F32x4, WideF32>, A>(from);
}

template <int Count, Access A = Access::Unaligned, class V>
DSP_INLINE void StoreSamples(ComplexF32* to, V samples) {
  if constexpr (Count == 1) StoreLowPair(to, samples);
  if constexpr (Count > 1) Store<A>(to, samples);
}

/// Either part of a record, repeated to fill a vector.
template <class V>
DSP_INLINE V LoadRecordPart(const float* part) {
  if constexpr (sizeof(V) == 16) return Load<V>(part);
#ifdef __AVX__
  if constexpr (sizeof(V) == 32) return LoadIntoBothHalves(part);
#endif
}

/// `Outputs` outputs side by side, each a running sum of one product at a time. Avx2 fuses the B-products into it.
template <int Outputs, Access Loads = Access::Unaligned>
DSP_INLINE void FilterInTurn(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t tapsLen) {
  using V = decltype(LoadSamples<Outputs>(src));
  V sum = {};
  for (int32_t k = 0; k < tapsLen; ++k) {
    const FirDirectTapRecord* tap = taps + (tapsLen - 1 - k);
    const V x = LoadSamples<Outputs, Loads>(src + k);
    sum = MulAdd(SwapParts(x), LoadRecordPart<V>(tap->b), sum + x * LoadRecordPart<V>(tap->a));
  }
  StoreSamples<Outputs>(dst, sum);
}

}  // namespace dsp
