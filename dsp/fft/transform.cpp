/*
 * Checks the arguments of a complex transform and sends it down the road that its family and order
 * select. On the kernel road, a table indexed by the order supplies the function, and the work
 * area is not used. On the other roads the work area is settled first, by aligning the caller's or
 * allocating one for the call if the specification asks for any, and then the passes run.
 */
#include "dsp/fft/transform.h"

#include "dsp/core/alignment.h"
#include "dsp/core/allocator.h"
#include "dsp/core/arithmetic.h"
#include "dsp/fft/common/bit_reverse.h"
#include "dsp/fft/common/four_step.h"
#include "dsp/fft/road.h"

namespace dsp {
namespace {

template <class Family>
constexpr const auto& KernelTables() {
  // A family outside these five leaves no return statement from which const auto& could be
  // deduced, so it fails to compile.
  if constexpr (Is<Family, Sse2>) return FftKernelTablesC32Sse2;
  if constexpr (Is<Family, Sse3>) return FftKernelTablesC32Sse3;
  if constexpr (Is<Family, Sse41>) return FftKernelTablesC32Sse41;
  if constexpr (Is<Family, Avx>) return FftKernelTablesC32Avx;
  if constexpr (Is<Family, Avx2>) return FftKernelTablesC32Avx2;
}

template <class Family, Direction D>
void RunKernel(const ComplexF32* src, ComplexF32* dst, const FftSpecC32& spec) {
  const auto& tables = KernelTables<Family>();
  if (Scales<D>(spec)) {
    (D == Direction::Forward ? tables.forwardScaled : tables.inverseScaled)[spec.order](src, dst, spec.scaleFactor);
  } else {
    (D == Direction::Forward ? tables.forward : tables.inverse)[spec.order](src, dst);
  }
}

template <class Family, Direction D>
DSP_INLINE void RunPasses(const ComplexF32* src, ComplexF32* dst, const FftSpecC32& spec, void* work) {
  const Road road = RoadOf<Family>(spec.order);
  if (road == Road::Large) {
    FftLargeC32<Family, D>(&spec, src, dst, spec.order, work);  // scales row by row
    return;
  }
  const int32_t length = 1 << spec.order;
  if (road == Road::Medium) {
    FftMediumC32<EngineOf<Family>, D>(src, dst, length, spec.twiddles, spec.bitReverseTable, work);
  } else {
    BitReverseInto(src, dst, length, spec.bitReverseTable);
    FftPassesC32<EngineOf<Family>, D>(dst, length, spec.twiddles, work, /*interleave=*/1);
  }
  // The scale applies to floats, two per point: order 10 gives 1024 points and 2048 floats. The
  // large road has returned by now, or its factor would be applied twice.
  if (Scales<D>(spec)) ScaleF32InPlace<Family>(spec.scaleFactor, &dst->re, 2 * length);
}

// Kept out of line so that the smallest transforms do not pay for its stack frame.
template <class Family, Direction D>
[[gnu::noinline]] DspStatus RunWithWorkArea(const ComplexF32* src, ComplexF32* dst, const FftSpecC32& spec,
                                            void* work) {
  void* allocated = nullptr;
  if (spec.workBytes <= 0) {
    work = nullptr;
  } else if (work != nullptr) {
    // Rounding up can skip as many as 63 bytes, which is what the caller's extra 63 are for.
    // `allocated` stays null here, so the caller's memory is not freed below.
    work = AlignUp(work, CacheLineBytes);
  } else {
    work = allocated = MallocAligned(spec.workBytes);
    if (allocated == nullptr) return StatusNoMemory;
  }
  RunPasses<Family, D>(src, dst, spec, work);
  if (allocated != nullptr) FreeAligned(allocated);
  return StatusOk;
}

}  // namespace

template <class Family, Direction D>
DspStatus FftC32(const ComplexF32* src, ComplexF32* dst, const FftSpecC32* spec, void* work) {
  if (spec == nullptr) return StatusNullPointer;
  if (spec->id != FftSpecTag) return StatusWrongObject;
  if (src == nullptr || dst == nullptr) return StatusNullPointer;
  if (RoadOf<Family>(spec->order) != Road::Kernel) return RunWithWorkArea<Family, D>(src, dst, *spec, work);
  RunKernel<Family, D>(src, dst, *spec);
  return StatusOk;
}
DSP_INSTANTIATE_DIRECTIONS(FftC32);

}  // namespace dsp
