/*
 * Multiplies arrays of single-precision complex samples, by one constant or by a second array. The
 * overload for the family settles which samples vectors will cover and how memory may be accessed
 * there, then gives Sweep a scalar and a vector product to apply. The checked entry points alone
 * test pointers and counts; the others rely on their callers for that.
 */
#include "dsp/core/arithmetic.h"
#include "dsp/core/sweep.h"

namespace dsp {
namespace {

using enum Access;

// The counts from which the SSE families use vectors, and from which Avx2 aligns them.
constexpr int32_t ConstantVectorsFrom = 5;
constexpr int32_t ConstantAvx2AlignsFrom = 29;
// One more than a block in either case, 2 + 1 samples for Sse2 and 4 + 1 for the other SSE
// families, so a sample spent on reaching alignment still leaves a whole block.
template <class Family>
constexpr int32_t PointwiseVectorsFrom = Is<Family, Sse2> ? 3 : 5;
constexpr int32_t PointwiseAvx2AlignsFrom = 17;

// Beyond this many samples in whole blocks, products by a constant would only flush the cache, so they bypass it.
template <class Family>
constexpr int32_t ConstantStreamsAbove = Is<Family, Sse2> ? 32768 : 65536;

template <class Family>
constexpr int PointwiseVectorsPerBlock = Is<Family, Sse2> ? 1 : 2;

// x·y. Where the family fuses, it fuses the products with the real part of y.
DSP_INLINE ComplexF32 Product(ComplexF32 x, ComplexF32 y) {
  return {MulSub(x.re, y.re, x.im * y.im), MulAdd(x.im, y.re, x.re * y.im)};
}

// With x = 1+2i and y = 3+4i, x times yRe is (3, 6) and the swapped x times yIm is (8, 4).
// Subtracting in the real lane and adding in the imaginary one gives (-5, 10).
DSP_INLINE WideF32 Product(WideF32 x, WideF32 yRe, WideF32 yIm) { return MulSubAdd(x, yRe, SwapParts(x) * yIm); }

// Compares the distance in whole samples with the count, whichever array comes first. Equal
// pointers are 0 apart and overlap, while arrays that merely touch, 8 samples apart with a count
// of 8, do not.
DSP_INLINE bool Overlap(const ComplexF32* a, const ComplexF32* b, int32_t count) {
  const uintptr_t first = reinterpret_cast<uintptr_t>(a);
  const uintptr_t second = reinterpret_cast<uintptr_t>(b);
  return (first < second ? second - first : first - second) / sizeof(ComplexF32) < static_cast<uintptr_t>(count);
}

template <Access Loads, Access Stores>
void SweepByConstant(const ComplexF32* src, ComplexF32 constant, ComplexF32* dst, int32_t count, VectorRange range) {
  const auto re = Broadcast<WideF32>(constant.re);
  const auto im = Broadcast<WideF32>(constant.im);
  // Both products take the constant as y, so samples outside the vector range are fused in the
  // same order as those inside it.
  Sweep<Stores>(
      dst, count, range, [=](int32_t i) { return Product(Load<ComplexF32>(src + i), constant); },
      [=](int32_t i) { return Product(Load<WideF32, Loads>(src + i), re, im); });
}

template <SseFamily Family>
void MultiplyByConstant(const ComplexF32* src, ComplexF32 constant, ComplexF32* dst, int32_t count) {
  const VectorRange range = SseRange<2>(dst, count, ConstantVectorsFrom);
  // Vectors start at range.begin, so alignment is tested there and not at the start of the arrays.
  // Streaming stores need an aligned destination.
  if (!IsAligned(dst + range.begin, sizeof(WideF32))) {
    SweepByConstant<Unaligned, Unaligned>(src, constant, dst, count, range);
  } else if (!IsAligned(src + range.begin, sizeof(WideF32))) {
    SweepByConstant<Unaligned, Aligned>(src, constant, dst, count, range);
  } else if (range.end - range.begin <= ConstantStreamsAbove<Family>) {
    SweepByConstant<Aligned, Aligned>(src, constant, dst, count, range);
  } else {
    SweepByConstant<Aligned, Streaming>(src, constant, dst, count, range);
  }
}

template <AvxFamily Family>
void MultiplyByConstant(const ComplexF32* src, ComplexF32 constant, ComplexF32* dst, int32_t count) {
  // Where such ranges overlap, src == dst included, samples go singly in ascending order. The
  // constant is x here, so a fusing family fuses with the sample's real part, and the last bit may
  // differ from the sweep's.
  if (count >= 2 * ElementsPerVector<ComplexF32> && Overlap(src, dst, count)) {
    for (int32_t i = 0; i < count; ++i) Store(dst + i, Product(constant, Load<ComplexF32>(src + i)));
  } else {
    const VectorRange range = AvxRange<Family>(dst, count, ConstantAvx2AlignsFrom);
    SweepByConstant<Unaligned, Unaligned>(src, constant, dst, count, range);
  }
}

template <class Family, Access LoadsOfA, Access LoadsOfB, Access Stores>
void SweepPointwise(const ComplexF32* a, const ComplexF32* b, ComplexF32* dst, int32_t count, VectorRange range) {
  Sweep<Stores, PointwiseVectorsPerBlock<Family>>(
      dst, count, range, [=](int32_t i) { return Product(Load<ComplexF32>(b + i), Load<ComplexF32>(a + i)); },
      [=](int32_t i) {
        const auto y = Load<WideF32, LoadsOfA>(a + i);
        return Product(Load<WideF32, LoadsOfB>(b + i), RealParts(y), ImaginaryParts(y));
      });
}

template <SseFamily Family>
void MultiplyPointwise(const ComplexF32* a, const ComplexF32* b, ComplexF32* dst, int32_t count) {
  const VectorRange range = SseRange<PointwiseVectorsPerBlock<Family>>(dst, count, PointwiseVectorsFrom<Family>);
  const auto aligned = [&](const ComplexF32* array) { return IsAligned(array + range.begin, sizeof(WideF32)); };
  if (!aligned(dst)) {
    SweepPointwise<Family, Unaligned, Unaligned, Unaligned>(a, b, dst, count, range);
    return;
  }
  WithAccess<Unaligned>(aligned(a), [&]<Access LoadsOfA>() {
    WithAccess<Unaligned>(aligned(b), [&]<Access LoadsOfB>() {
      SweepPointwise<Family, LoadsOfA, LoadsOfB, Aligned>(a, b, dst, count, range);
    });
  });
}

template <AvxFamily Family>
void MultiplyPointwise(const ComplexF32* a, const ComplexF32* b, ComplexF32* dst, int32_t count) {
  // An empty range leaves the whole array to the scalar product. Only a is compared with dst,
  // because MulC32InPlace passes b as dst, and a test of b would deny that call its vectors.
  const VectorRange range =
      Overlap(a, dst, count) ? VectorRange{} : AvxRange<Family>(dst, count, PointwiseAvx2AlignsFrom);
  SweepPointwise<Family, Unaligned, Unaligned, Unaligned>(a, b, dst, count, range);
}

}  // namespace

template <class Family>
void MulConstC32Kernel(const ComplexF32* src, ComplexF32 constant, ComplexF32* dst, int32_t count) {
  MultiplyByConstant<Family>(src, constant, dst, count);
}
DSP_INSTANTIATE(MulConstC32Kernel<DSP_FAMILY>);

template <class Family>
DspStatus MulConstC32(const ComplexF32* src, ComplexF32 constant, ComplexF32* dst, int32_t count) {
  // Null is reported before a bad length, so a null pointer with a count of 0 gives
  // StatusNullPointer.
  if (src == nullptr || dst == nullptr) return StatusNullPointer;
  if (count <= 0) return StatusBadLength;
  MulConstC32Kernel<Family>(src, constant, dst, count);
  return StatusOk;
}
DSP_INSTANTIATE(MulConstC32<DSP_FAMILY>);

template <class Family>
void MulC32(const ComplexF32* a, const ComplexF32* b, ComplexF32* dst, int32_t count) {
  MultiplyPointwise<Family>(a, b, dst, count);
}
DSP_INSTANTIATE(MulC32<DSP_FAMILY>);

template <class Family>
void MulC32InPlace(const ComplexF32* a, ComplexF32* b, int32_t count) {
  MulC32<Family>(a, b, b, count);
}
DSP_INSTANTIATE(MulC32InPlace<DSP_FAMILY>);

template <class Family>
DspStatus MulC32InPlaceChecked(const ComplexF32* a, ComplexF32* b, int32_t count) {
  if (a == nullptr || b == nullptr) return StatusNullPointer;
  if (count <= 0) return StatusBadLength;
  MulC32InPlace<Family>(a, b, count);
  return StatusOk;
}
DSP_INSTANTIATE(MulC32InPlaceChecked<DSP_FAMILY>);

}  // namespace dsp
