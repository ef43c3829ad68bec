// What the direct kernels share. Position k of an output is its k-th oldest input, with the record that
// input meets: the positions walk the inputs upwards and the records downwards.
#pragma once

#include "dsp/core/vector.h"
#include "dsp/fir/direct_kernel.h"

namespace dsp {

/// The kernels take the positions in groups of this many, and then what is left.
inline constexpr int DirectGroupLen = 4;

/// Where a kernel takes one group over all the outputs, the first such pass writes them and the later ones add to them.
enum class DirectPass { First, Later };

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

/// The two parts of a record at any address, each repeated to fill a vector.
template <class V>
DSP_INLINE void LoadRecord(const FirDirectTapRecord* record, V& a, V& b) {
  const auto part = [=](size_t offset) DSP_INLINE_LAMBDA {
    const void* from = reinterpret_cast<const std::byte*>(record) + offset;
    if constexpr (sizeof(V) == 16) return Load<V>(from);
#ifdef __AVX__
    if constexpr (sizeof(V) == 32) return LoadIntoBothHalves(from);
#endif
  };
  a = part(offsetof(FirDirectTapRecord, a));
  b = part(offsetof(FirDirectTapRecord, b));
}

/// `Outputs` outputs side by side, each a running sum of one product at a time. Avx2 fuses the B-products into it.
template <int Outputs, Access Loads = Access::Unaligned>
DSP_INLINE void FilterInTurn(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t tapsLen) {
  using V = decltype(LoadSamples<Outputs>(src));
  V sum = {};
  for (int32_t k = 0; k < tapsLen; ++k) {
    V a, b;
    LoadRecord(taps + (tapsLen - 1 - k), a, b);
    const V x = LoadSamples<Outputs, Loads>(src + k);
    sum = MulAdd(SwapParts(x), b, sum + x * a);
  }
  StoreSamples<Outputs>(dst, sum);
}

}  // namespace dsp
