#include "dsp/core/arithmetic.h"
#include "dsp/core/memory.h"
#include "dsp/core/sweep.h"

namespace dsp {
namespace {

// The counts from which the SSE families use vectors, and from which Avx2 aligns them.
constexpr int32_t VectorsFrom = 11;
constexpr int32_t Avx2AlignsFrom = 33;

// Beyond this many floats in whole blocks the data is taken to come from memory, and is fetched ahead.
template <class Family>
constexpr int32_t PrefetchesAbove = Is<Family, Sse2> ? 131072 : 262144;

template <Access A, bool Prefetches = false>
void SweepByFactor(float factor, float* data, int32_t count, VectorRange range) {
  Sweep<A, 2, Prefetches>(
      data, count, range, [=](int32_t i) { return Load<float>(data + i) * factor; },
      [=](int32_t i) { return Load<WideF32, A>(data + i) * factor; });
}

template <SseFamily Family>
void MultiplyByFactor(float factor, float* data, int32_t count) {
  const VectorRange range = SseRange<2>(data, count, VectorsFrom);
  WithAccess<Access::Unaligned>(IsAligned(data + range.begin, sizeof(WideF32)), [&]<Access A>() {
    if (range.end - range.begin > PrefetchesAbove<Family>) {
      SweepByFactor<A, true>(factor, data, count, range);
    } else {
      SweepByFactor<A>(factor, data, count, range);
    }
  });
}

template <AvxFamily Family>
void MultiplyByFactor(float factor, float* data, int32_t count) {
  SweepByFactor<Access::Unaligned>(factor, data, count, AvxRange<Family>(data, count, Avx2AlignsFrom));
}

}  // namespace

template <class Family>
void MulF32ByScalar(float factor, float* data, int32_t count) {
  MultiplyByFactor<Family>(factor, data, count);
}
DSP_INSTANTIATE(MulF32ByScalar<DSP_FAMILY>);

template <class Family>
DspStatus ScaleF32InPlace(float factor, float* data, int32_t count) {
  if (data == nullptr) return StatusNullPointer;
  if (count <= 0) return StatusBadLength;
  if (factor == 0.0f) return ZeroF32<Family>(data, count);
  if (factor != 1.0f) MulF32ByScalar<Family>(factor, data, count);
  return StatusOk;
}
DSP_INSTANTIATE(ScaleF32InPlace<DSP_FAMILY>);

}  // namespace dsp
