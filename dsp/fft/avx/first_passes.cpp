#include "dsp/fft/avx/first_pass.h"
#include "dsp/fft/avx/pass_tables.h"
#include "dsp/fft/avx/passes.h"

namespace dsp {
namespace {

// The source may straddle cache lines, which the first AVX processors handle much better half a vector at a time.
template <class Family>
constexpr Access SourceLoads = Is<Family, Avx> ? Access::Halves : Access::Unaligned;

// At this length, and only then worth it, eight streams of stores would all fall into one set of the first cache.
constexpr int32_t ShortRunsAt = 4096;

// Sees the source as `Rows` rows, and transforms its columns. A step takes the same run of `RunPoints` points from each
// eighth of the source, and adds a cache line to each of as many regions of `dst`, in the runs' bit-reversed order.
template <class Family, Direction D, int Rows, int RunPoints>
DSP_INLINE void GatherColumns(const ComplexF32* src, ComplexF32* dst, const int32_t* indexTable, ptrdiff_t length) {
  const ptrdiff_t eighth = length / 8;
  const ptrdiff_t quarter = 2 * eighth;
  const ComplexF32* run = src;
  for (ptrdiff_t steps = eighth / RunPoints; steps > 0; --steps, dst += BlockPoints) {
    DSP_UNROLL
    for (int vector = 0; vector < RunPoints / TileSide; ++vector) {
      DSP_UNROLL
      for (int block = 0; block < BlockPoints / Rows; ++block) {
        const ComplexF32* from = run + vector * TileSide + block * eighth;
        ComplexF32* to = dst + vector * eighth + block * Rows;
        TransformColumns<D>(LoadRows<Rows, SourceLoads<Family>>(from, 8 / Rows * eighth),
                            {to, to + 2 * quarter, to + quarter, to + 3 * quarter});
      }
    }
    run = src + GatherIndex::PointOf(*++indexTable);
  }
}

}  // namespace

template <class Family, Direction D>
void FftFirstPassEvenC32(const ComplexF32* src, ComplexF32* dst, const int32_t* indexTable, int32_t length) {
  if (length == ShortRunsAt) {
    GatherColumns<Family, D, 4, TileSide>(src, dst, indexTable, ShortRunsAt);
  } else {
    GatherColumns<Family, D, 4, BlockPoints>(src, dst, indexTable, length);
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftFirstPassEvenC32);

template <class Family, Direction D>
void FftFirstPassOddC32(const ComplexF32* src, ComplexF32* dst, const int32_t* indexTable, int32_t length) {
  GatherColumns<Family, D, 8, BlockPoints>(src, dst, indexTable, length);
}
DSP_INSTANTIATE_DIRECTIONS(FftFirstPassOddC32);

template <class Family, Direction D>
void FftRowFirstPassOddC32(const ComplexF32* src, ComplexF32* dst, int32_t count) {
  for (; count > 0; count -= RowStepPoints, src += RowStepPoints, dst += RowStepPoints) {
    const Tile even = LoadTransposed<SourceLoads<Family>>(src, 8);
    const Tile odd = LoadTransposed<SourceLoads<Family>>(src + 4, 8);
    TransformColumns<D>(std::array{even[0], odd[0], even[2], odd[2], even[1], odd[1], even[3], odd[3]},
                        {dst, dst + 8, dst + 16, dst + 24});
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftRowFirstPassOddC32);

}  // namespace dsp
