#include "dsp/core/alignment.h"
#include "dsp/design/cosines.h"
#include "dsp/design/tone.h"

namespace dsp {
namespace {

// Each sample follows from those one and two strides before it.
constexpr int32_t Stride = ToneKernelSeeds / 2;

template <class V>
CosineRecurrence<V> LeadingUpTo(const double* position, V factor) {
  return {factor, Load<V>(position - 2 * Stride), Load<V>(position - Stride)};
}

// The two pairs of a stride are independent chains, which stay in registers and hide each other's latency.
template <Access Stores>
void ContinueInPairs(double* dst, int32_t count, double factor) {
  auto front = LeadingUpTo(dst, Broadcast<F64x2>(factor));
  auto back = LeadingUpTo(dst + 2, Broadcast<F64x2>(factor));
  for (; count >= Stride; count -= Stride, dst += Stride) {
    Store<Stores>(dst, front.Extend());
    Store<Stores>(dst + 2, back.Extend());
  }
  if constexpr (Stores == Access::Streaming) StoreFence();
  if (count >= 2) Store(dst, front.Extend());
  if (count % 2 != 0) Store(dst + count - 1, count == 1 ? front.Extend()[0] : back.Extend()[0]);
}

}  // namespace

void ToneKernelF64(double* dst, int32_t count, double factor) {
  if (!IsAligned(dst, sizeof(F64x2))) {
    Store(dst, LeadingUpTo(dst, factor).Extend());
    ++dst;
    --count;
  }
  if (IsAligned(dst, sizeof(F64x2))) {
    ContinueInPairs<Access::Streaming>(dst, count, factor);
  } else {
    ContinueInPairs<Access::Unaligned>(dst, count, factor);
  }
}

}  // namespace dsp
