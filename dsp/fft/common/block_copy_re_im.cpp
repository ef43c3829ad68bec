#include "dsp/fft/common/block_copy.h"
#include "dsp/fft/common/rectangle.h"
#include "dsp/fft/common/split.h"

namespace dsp {
namespace {

constexpr int Lanes = LaneCount<F32x4>;
constexpr int BlocksPerStep = 2;

}  // namespace

void FftGatherBlockReIm(const float* re, const float* im, ComplexF32* block, int32_t stride, int32_t rows,
                        int32_t columns) {
  WithAccess<Access::Unaligned>(VectorAligned(re, im), [&]<Access A>() {
    ForEachRun<BlocksPerStep, Lanes>({stride, rows, columns}, [=](ptrdiff_t inArray, ptrdiff_t inBlock) {
      StoreSplit(block + inBlock, Split<F32x4>{Load<F32x4, A>(re + inArray), Load<F32x4, A>(im + inArray)});
    });
  });
}

void FftScatterBlockReIm(float* re, float* im, const ComplexF32* block, int32_t stride, int32_t rows, int32_t columns) {
  WithAccess<Access::Halves>(VectorAligned(re, im), [&]<Access A>() {
    ForEachRun<BlocksPerStep, Lanes>({stride, rows, columns}, [=](ptrdiff_t inArray, ptrdiff_t inBlock) {
      const Split<F32x4> z = LoadSplit<F32x4>(block + inBlock);
      Store<A>(re + inArray, z.re);
      Store<A>(im + inArray, z.im);
    });
  });
}

}  // namespace dsp
