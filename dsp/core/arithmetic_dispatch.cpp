/*
 * Forwards the plain MulConstC32 to one family's version, taken from a table whose order must
 * match the values of DispatchIndex.
 */
#include "dsp/core/arithmetic.h"

namespace dsp {

constinit const DispatchTable<decltype(MulConstC32<Sse2>)> MulConstC32Dispatch = {
    MulConstC32Sse2,  MulConstC32Sse2, MulConstC32Sse3, MulConstC32Sse3Slot3,
    MulConstC32Sse41, MulConstC32Avx,  MulConstC32Avx2};

DspStatus MulConstC32(const ComplexF32* src, ComplexF32 constant, ComplexF32* dst, int32_t count) {
  return MulConstC32Dispatch[DispatchIndex](src, constant, dst, count);
}

}  // namespace dsp
