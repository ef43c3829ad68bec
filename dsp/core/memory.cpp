/*
 * Tests the arguments of block copies, moves and fills, then hands the work to a kernel that suits
 * the family. For copies and fills the AVX families also choose by byte length, and their longer
 * fills stream past the cache. Pointers are tested first and counts second, before a count is
 * turned into bytes.
 */
#include "dsp/core/memory.h"

#include "dsp/core/alignment.h"
#include "dsp/core/copy.h"
#include "dsp/core/fill.h"

namespace dsp {
namespace {

// The product can overflow for a count that IsValidCount refuses, so test the count first.
template <class T>
DSP_INLINE int32_t BytesOf(int32_t count) {
  return count * static_cast<int32_t>(sizeof(T));
}

template <class Family, class T>
DspStatus ZeroElements(T* dst, int32_t count) {
  if (dst == nullptr) return StatusNullPointer;
  if (!IsValidCount<T>(count)) return StatusBadLength;
  const int32_t length = BytesOf<T>(count);
  if constexpr (SseFamily<Family>) {
    ZeroBytes(dst, length);
  } else if (length <= AvxFillStreamsAbove) {
    ZeroBytesAvx(dst, length);
  } else {
    ZeroBytesStream<Family>(dst, length);
  }
  return StatusOk;
}

}  // namespace

template <class Family>
DspStatus CopyBytesChecked(const void* src, void* dst, int32_t length) {
  if (src == nullptr || dst == nullptr) return StatusNullPointer;
  if (length <= 0) return StatusBadLength;
  if constexpr (SseFamily<Family>) {
    CopyBytes<Family>(src, dst, length);
  } else if (length < LongCopyFrom) {
    CopyBytesShort<Family>(src, dst, length);
  } else {
    CopyBytesLong(src, dst, length);
  }
  return StatusOk;
}
DSP_INSTANTIATE(CopyBytesChecked<DSP_FAMILY>);

template <class Family>
DspStatus CopyC32(const ComplexF32* src, ComplexF32* dst, int32_t count) {
  if (src == nullptr || dst == nullptr) return StatusNullPointer;
  // A count too long for one call is split here, so only the SSE families refuse it. With samples
  // of 8 bytes a piece is 268435452 samples, and a count of 268435456 goes as one piece and then 4
  // samples. The loop runs only while the count does not fit, so something is left for the last
  // call.
  if constexpr (AvxFamily<Family>) {
    // The longest piece of whole vectors, so that every piece has the alignment of the first.
    constexpr int32_t Piece = INT32_MAX / 32 * 32 / sizeof(ComplexF32);
    for (; count > 0 && !IsValidCount<ComplexF32>(count); count -= Piece, src += Piece, dst += Piece) {
      // The status can be ignored, since the pointers are tested and the length is positive.
      CopyBytesChecked<Family>(src, dst, BytesOf<ComplexF32>(Piece));
    }
  }
  if (!IsValidCount<ComplexF32>(count)) return StatusBadLength;
  return CopyBytesChecked<Family>(src, dst, BytesOf<ComplexF32>(count));
}
DSP_INSTANTIATE(CopyC32<DSP_FAMILY>);

template <class Family>
DspStatus MoveC32(const ComplexF32* src, ComplexF32* dst, int32_t count) {
  if (src == nullptr || dst == nullptr) return StatusNullPointer;
  if (!IsValidCount<ComplexF32>(count)) return StatusBadLength;
  MoveBytes<Family>(src, dst, BytesOf<ComplexF32>(count));
  return StatusOk;
}
DSP_INSTANTIATE(MoveC32<DSP_FAMILY>);

template <class Family>
DspStatus ZeroC32(ComplexF32* dst, int32_t count) {
  return ZeroElements<Family>(dst, count);
}
DSP_INSTANTIATE(ZeroC32<DSP_FAMILY>);

template <class Family>
DspStatus ZeroF32(float* dst, int32_t count) {
  return ZeroElements<Family>(dst, count);
}
DSP_INSTANTIATE(ZeroF32<DSP_FAMILY>);

template <class Family>
DspStatus SetU32(uint32_t value, uint32_t* dst, int32_t count) {
  if (dst == nullptr) return StatusNullPointer;
  if (!IsValidCount<uint32_t>(count)) return StatusBadLength;
  // The threshold is in bytes, but the fill kernels take a count of words.
  if constexpr (SseFamily<Family>) {
    FillU32(value, dst, count);
  } else if (BytesOf<uint32_t>(count) <= AvxFillStreamsAbove) {
    FillU32Avx(value, dst, count);
  } else {
    FillU32Stream<Family>(value, dst, count);
  }
  return StatusOk;
}
DSP_INSTANTIATE(SetU32<DSP_FAMILY>);

}  // namespace dsp
