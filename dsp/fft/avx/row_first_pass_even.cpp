#include "dsp/fft/avx/first_pass.h"
#include "dsp/fft/avx/passes.h"

namespace dsp {

template <class Family, Direction D>
void FftRowFirstPassEvenC32(const ComplexF32* src, ComplexF32* dst, int32_t count) {
  for (; count > 0; count -= RowStepPoints) {
    DSP_UNROLL
    for (int done = 0; done < RowStepPoints; done += 16, src += 16, dst += 16) {
      const Tile x = LoadTransposed<Access::Halves>(src, 4);
      TransformColumns<D>(Tile{x[0], x[2], x[1], x[3]}, {dst, dst + 4, dst + 8, dst + 12});
    }
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftRowFirstPassEvenC32);

}  // namespace dsp
