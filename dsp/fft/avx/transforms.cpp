// The routines that put the passes in order: the two block routines, the medium transform and the row transform.
#include "dsp/core/alignment.h"
#include "dsp/fft/avx/pass_tables.h"
#include "dsp/fft/avx/passes.h"
#include "dsp/fft/common/engine.h"
#include "dsp/fft/common/radix4_pass.h"

namespace dsp {
namespace {

using namespace avx;
using enum Access;

// A block of up to this many points stays in the first cache, and every pass sweeps all of it. A longer one is finished
// quarter by quarter.
constexpr int32_t BreadthFirstUpTo = 2048;

DSP_INLINE bool IsPowerOfFour(int32_t powerOfTwo) { return (powerOfTwo & 0x55555555) != 0; }

// Radix-4 passes over `transforms` transforms of `quarter` points, until `remaining` longer ones are left. Like its
// neighbours, it returns the end of the segments that it used.
template <class Family, Direction D>
DSP_INLINE const float* CombineUntil(int32_t remaining, ComplexF32* data, int32_t transforms, int32_t quarter,
                                     const float* segment) {
  for (; transforms > remaining; quarter *= 4) {
    transforms /= 4;
    FftRadix4PassC32<Family, D>(data, segment, quarter, transforms);
    segment += Radix4SegmentFloats(quarter);
  }
  return segment;
}

// The passes after the first, each over all `length` points, until `remaining` transforms are left.
template <class Family, Direction D>
DSP_INLINE const float* SweepUntil(int32_t remaining, ComplexF32* data, int32_t length, const float* twiddles) {
  if (IsPowerOfFour(length)) {
    FftPass16C32<Family, D>(data, twiddles, length);
    return CombineUntil<Family, D>(remaining, data, length / 16, 16, twiddles + Radix4SegmentFloats(FirstEvenQuarter));
  }
  FftPass32C32<Family, D>(data, twiddles, length);
  return CombineUntil<Family, D>(remaining, data, length / 32, 32, twiddles + Radix4SegmentFloats(FirstOddQuarter));
}

template <class Family, Direction D>
DSP_INLINE const float* FinishQuarters(ComplexF32* data, int32_t quarter, const float* twiddles) {
  const float* end = twiddles;
  for (int i = 0; i < 4; ++i) end = FftBlockPassesC32<Family, D>(data + i * quarter, quarter, twiddles);
  return end;
}

template <class Family, Direction D>
DSP_INLINE const float* TransformQuarters(const ComplexF32* src, int32_t quarter, const float* twiddles,
                                          ComplexF32* dst) {
  const float* end = twiddles;
  for (int i = 0; i < 4; ++i) end = FftRowBlockC32<Family, D>(src + i * quarter, quarter, twiddles, dst + i * quarter);
  return end;
}

// The last radix-4 pass, into interleaved samples. Beyond the first cache, Avx loads half a vector at a time.
template <class Family, Direction D>
void InterleavingPass(const ComplexF32* area, ComplexF32* dst, int32_t quarter, const float* segment) {
  if (Is<Family, Avx> && quarter > BreadthFirstUpTo / 4) {
    Radix4Group<D, F32x8, Halves>(area, quarter, segment, InterleavedSink<Halves>{dst});
  } else {
    Radix4Group<D, F32x8, Unaligned>(area, quarter, segment, InterleavedSink<Halves>{dst});
  }
}

}  // namespace

template <class Family, Direction D>
const float* FftBlockPassesC32(ComplexF32* data, int32_t length, const float* twiddles) {
  if (length <= BreadthFirstUpTo) return SweepUntil<Family, D>(1, data, length, twiddles);
  return CombineUntil<Family, D>(1, data, 4, length / 4, FinishQuarters<Family, D>(data, length / 4, twiddles));
}
DSP_INSTANTIATE_DIRECTIONS(FftBlockPassesC32);

template <class Family, Direction D>
const float* FftRowBlockC32(const ComplexF32* src, int32_t length, const float* twiddles, ComplexF32* dst) {
  if (length > BreadthFirstUpTo) {
    return CombineUntil<Family, D>(1, dst, 4, length / 4, TransformQuarters<Family, D>(src, length / 4, twiddles, dst));
  }
  if (IsPowerOfFour(length)) {
    FftRowFirstPassEvenC32<Avx, D>(src, dst, length);
    return SweepUntil<Family, D>(1, dst, length, twiddles);
  }
  FftRowFirstPassOddC32<Family, D>(src, dst, length);
  return CombineUntil<Family, D>(1, dst, length / FirstOddQuarter, FirstOddQuarter, twiddles);
}
DSP_INSTANTIATE_DIRECTIONS(FftRowBlockC32);

template <AvxFamily Engine, Direction D>
void FftMediumC32(const ComplexF32* src, ComplexF32* dst, int32_t length, const float* twiddles,
                  const int32_t* indexTable, void* work) {
  ComplexF32* const area = IsAligned(dst, sizeof(F32x8)) && src != dst ? dst : static_cast<ComplexF32*>(work);
  if (IsPowerOfFour(length)) {
    FftFirstPassEvenC32<Engine, D>(src, area, indexTable, length);
  } else {
    FftFirstPassOddC32<Engine, D>(src, area, indexTable, length);
  }
  const float* lastSegment = length <= BreadthFirstUpTo ? SweepUntil<Engine, D>(4, area, length, twiddles)
                                                        : FinishQuarters<Engine, D>(area, length / 4, twiddles);
  InterleavingPass<Engine, D>(area, dst, length / 4, lastSegment);
}
DSP_INSTANTIATE_DIRECTIONS(FftMediumC32);

template <AvxFamily Engine, Direction D>
void FftPassesC32(ComplexF32* data, int32_t length, const float* twiddles, void* work, int32_t interleave) {
  ComplexF32* const area = IsAligned(data, sizeof(F32x8)) ? data : static_cast<ComplexF32*>(work);
  const int32_t quarter = length / 4;
  const float* lastSegment = TransformQuarters<Engine, D>(data, quarter, twiddles, area);
  if (interleave == 1) {
    InterleavingPass<Engine, D>(area, data, quarter, lastSegment);
  } else {
    Radix4Group<D, F32x8, Unaligned>(area, quarter, lastSegment, SplitSink<Halves>{data});
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftPassesC32);

}  // namespace dsp
