#include "dsp/fft/avx/first_pass.h"
#include "dsp/fft/avx/pass_tables.h"
#include "dsp/fft/avx/passes.h"

namespace dsp {
namespace {

using namespace avx;

// The source may straddle cache lines, which the first AVX processors handle much better half a vector at a time.
template <class Family>
constexpr Access SourceLoads = Is<Family, Avx> ? Access::Halves : Access::Unaligned;

// At this length the eight regions of the destination would lie exactly 4 KiB apart, and so compete for one set of the
// first cache. Runs of half the length make them four.
constexpr int32_t ShortRunsAt = 4096;

// Sees the source as a matrix of `Rows` rows and transforms its columns into `dst`, in bit-reversed order. A step reads
// the same run of `RunPoints` columns in each eighth of the source. Neighbouring columns land far apart, so it adds one
// cache line to each of as many regions of `dst`. Four-lane blocks fill a line in pairs, from columns an eighth apart.
template <class Family, Direction D, int Rows, int RunPoints>
DSP_INLINE void GatherColumns(const ComplexF32* src, ComplexF32* dst, const int32_t* indexTable, ptrdiff_t length) {
  constexpr int BlocksPerLine = BlockPoints / Rows;
  const ptrdiff_t eighth = length / 8;
  const ptrdiff_t quarter = 2 * eighth;
  const ComplexF32* run = src;
  for (ptrdiff_t steps = eighth / RunPoints; steps > 0; --steps, dst += BlockPoints) {
    DSP_UNROLL
    for (int vector = 0; vector < RunPoints / TileSide; ++vector) {
      DSP_UNROLL
      for (int block = 0; block < BlocksPerLine; ++block) {
        const ComplexF32* from = run + vector * TileSide + block * eighth;
        ComplexF32* to = dst + vector * eighth + block * Rows;
        TransformColumns<D>(LoadRows<Rows, SourceLoads<Family>>(from, BlocksPerLine * eighth),
                            {to, to + 2 * quarter, to + quarter, to + 3 * quarter});
      }
    }
    run = src + PointOfIndexWord(*++indexTable);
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

// Each eight points become a column, whose rows are then taken in bit-reversed order.
template <class Family, Direction D>
void FftRowFirstPassOddC32(const ComplexF32* src, ComplexF32* dst, int32_t count) {
  for (; count > 0; count -= RowStepPoints, src += RowStepPoints, dst += RowStepPoints) {
    const Tile even = LoadTransposed<SourceLoads<Family>>(src, BlockPoints);
    const Tile odd = LoadTransposed<SourceLoads<Family>>(src + TileSide, BlockPoints);
    TransformColumns<D>(Octet{even[0], odd[0], even[2], odd[2], even[1], odd[1], even[3], odd[3]},
                        ConsecutivePlaces(dst, BlockPoints));
  }
}
DSP_INSTANTIATE_DIRECTIONS(FftRowFirstPassOddC32);

}  // namespace dsp
