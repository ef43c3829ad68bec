#include "dsp/fft/common/block_copy.h"

#include "dsp/core/alignment.h"
#include "dsp/fft/common/rectangle.h"
#include "dsp/fft/common/split.h"

namespace dsp {
namespace {

constexpr int PointsPerVector = sizeof(WideF32) / sizeof(ComplexF32);
constexpr int GatherVectorsPerStep = 4;
constexpr int ScatterPointsPerStep = 8;

template <Access Loads>
void Gather(const ComplexF32* array, ComplexF32* block, Rectangle rectangle) {
  ForEachRun<GatherVectorsPerStep, PointsPerVector>(rectangle, [=](ptrdiff_t inArray, ptrdiff_t inBlock) {
    Store<WorkAccess>(block + inBlock, Load<WideF32, Loads>(array + inArray));
  });
}

template <class Sink>
void Scatter(const ComplexF32* block, Sink array, Rectangle rectangle) {
  constexpr int Lanes = LaneCount<WideF32>;
  ForEachRun<ScatterPointsPerStep / Lanes, Lanes>(rectangle, [=](ptrdiff_t inArray, ptrdiff_t inBlock) {
    array.Put(inArray, LoadSplit<WideF32, WorkAccess>(block + inBlock));
  });
}

template <Access Stores>
void Scatter(const ComplexF32* block, ComplexF32* array, Rectangle rectangle, bool interleave) {
  if (interleave) {
    Scatter(block, InterleavedSink<Stores>{array}, rectangle);
  } else {
    Scatter(block, SplitSink<Stores>{array}, rectangle);
  }
}

}  // namespace

template <class Width>
void FftGatherBlockC32(const ComplexF32* array, ComplexF32* block, int32_t stride, int32_t rows, int32_t columns) {
  const Rectangle rectangle = {stride, rows, columns};
  if constexpr (AvxFamily<Width>) {
    Gather<Access::Halves>(array, block, rectangle);
  } else {
    WithAccess<Access::Unaligned>(IsAligned(array, sizeof(WideF32)),
                                  [&]<Access A>() { Gather<A>(array, block, rectangle); });
  }
}
DSP_INSTANTIATE(FftGatherBlockC32<DSP_FAMILY>);

template <class Width>
void FftScatterBlockC32(ComplexF32* array, const ComplexF32* block, int32_t stride, int32_t rows, int32_t columns,
                        int32_t interleave) {
  const Rectangle rectangle = {stride, rows, columns};
  if constexpr (AvxFamily<Width>) {
    Scatter<Access::Halves>(block, array, rectangle, interleave != 0);
  } else {
    WithAccess<Access::Halves>(IsAligned(array, sizeof(WideF32)),
                               [&]<Access A>() { Scatter<A>(block, array, rectangle, interleave == 1); });
  }
}
DSP_INSTANTIATE(FftScatterBlockC32<DSP_FAMILY>);

}  // namespace dsp
