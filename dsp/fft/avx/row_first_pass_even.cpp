#include "dsp/fft/avx/first_pass.h"
#include "dsp/fft/avx/passes.h"

namespace dsp {

using namespace avx;

// Each four points become a column, whose rows are then taken in bit-reversed order.
template <class Family, Direction D>
void FftRowFirstPassEvenC32(const ComplexF32* src, ComplexF32* dst, int32_t count) {
  constexpr int TilePoints = TileSide * TileSide;
  for (; count > 0; count -= RowStepPoints) {
    DSP_UNROLL
    for (int done = 0; done < RowStepPoints; done += TilePoints, src += TilePoints, dst += TilePoints) {
      const Tile x = LoadTransposed<Access::Halves>(src, TileSide);
      TransformColumns<D>(Tile{x[0], x[2], x[1], x[3]}, ConsecutivePlaces(dst, TileSide));
    }
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftRowFirstPassEvenC32);

}  // namespace dsp
