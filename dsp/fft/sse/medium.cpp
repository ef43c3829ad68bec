#include "dsp/fft/common/engine.h"
#include "dsp/fft/sse/gather_walks.h"
#include "dsp/fft/sse/later_passes.h"

namespace dsp {
namespace {

using namespace sse;
using enum Access;

// The length from which the Sse3 engine reads an aligned source four neighbours at a time.
constexpr int32_t QuadWalkFrom = 2048;

// Reads two neighbours at a time. The second of each belongs half the array further on. A step forms two consecutive
// blocks in each half, and with `JoinsBlocks` makes one 8-point transform of them.
template <class Engine, Direction D, bool JoinsBlocks = false>
DSP_INLINE void PairWalk(const ComplexF32* src, int32_t length, const int32_t* indexTable, ComplexF32* scratch) {
  const ptrdiff_t quarter = length / 4;
  WithAccess<Unaligned>(VectorAligned(src), [&]<Access Loads>() DSP_INLINE_LAMBDA {
    const InterleavedSource<Loads> source = {src};
    IndexWalk<4> walk(indexTable);
    do {
      const ptrdiff_t first = walk.Word(0);
      const ptrdiff_t second = Is<Engine, Sse2> ? walk.Word(2) : first + quarter / 2;
      if constexpr (JoinsBlocks) {
        const auto even = NeighbourBlocks<D>(source, first, quarter);
        const auto odd = NeighbourBlocks<D>(source, second, quarter);
        PutPair(Scratch{scratch}, 0, Lanes, Radix2Step<D>({even.first, odd.first}));
        PutPair(Scratch{scratch}, 2 * quarter, Lanes, Radix2Step<D>({even.second, odd.second}));
      } else {
        PutPair(Scratch{scratch}, 0, 2 * quarter, NeighbourBlocks<D>(source, first, quarter));
        PutPair(Scratch{scratch}, Lanes, 2 * quarter, NeighbourBlocks<D>(source, second, quarter));
      }
      scratch += 2 * Lanes;
    } while (walk.Advance());
  });
}

// Every pass but the last, in each engine's way.
template <Direction D>
DSP_INLINE Stage LeadingPasses(Sse2 /*engine*/, const ComplexF32* src, int32_t length, const float* twiddles,
                               const int32_t* indexTable, ComplexF32* scratch) {
  Stage stage = {Lanes, twiddles};
  if (TakesRadix16Walk(length)) {
    stage = Radix16Walk<D>(InterleavedSource<>{src}, length, twiddles, indexTable, scratch);
  } else if (HasOddOrder(length)) {
    PairWalk<Sse2, D, true>(src, length, indexTable, scratch);
    stage.span = 2 * Lanes;
  } else {
    PairWalk<Sse2, D>(src, length, indexTable, scratch);
  }
  return MiddlePasses<D>(scratch, length, length, stage);
}

template <Direction D>
DSP_INLINE Stage LeadingPasses(Sse3 /*engine*/, const ComplexF32* src, int32_t length, const float* twiddles,
                               const int32_t* indexTable, ComplexF32* scratch) {
  if (length >= QuadWalkFrom && VectorAligned(src)) {
    QuadWalk<D>(InterleavedSource<Aligned>{src}, length, indexTable, scratch);
  } else {
    PairWalk<Sse3, D>(src, length, indexTable, scratch);
  }
  return BlockedMiddlePasses<D>(scratch, length, length, twiddles);
}

// Sixteen points without the index table or a scratch.
template <Direction D>
DSP_INLINE void TransformSixteen(const ComplexF32* src, ComplexF32* dst, const float* twiddles) {
  const auto [residue0, residue1] = NeighbourBlocks<D>(InterleavedSource<>{src}, 0, 4);
  const auto [residue2, residue3] = NeighbourBlocks<D>(InterleavedSource<>{src}, 2, 4);
  PutLegs(InterleavedSink<Halves>{dst}, 0, Lanes, Radix4Step<D>({residue0, residue2}, {residue1, residue3}, twiddles));
}

}  // namespace

template <SseFamily Engine, Direction D>
void FftMediumC32(const ComplexF32* src, ComplexF32* dst, int32_t length, const float* twiddles,
                  const int32_t* indexTable, void* work) {
  if (length == 8) {
    TransformEight<D>(InterleavedSource<>{src}, InterleavedSink<Halves>{dst});
  } else if (Is<Engine, Sse2> && D == Direction::Inverse && length == 16) {
    TransformSixteen<D>(src, dst, twiddles);
  } else {
    ComplexF32* scratch = src != dst && VectorAligned(dst) ? dst : static_cast<ComplexF32*>(work);
    const Stage stage = LeadingPasses<D>(Engine{}, src, length, twiddles, indexTable, scratch);
    LastPassInto<D, InterleavedSink>(scratch, length, stage, dst);
  }
}
DSP_INSTANTIATE_ENGINE(FftMediumC32, Sse2);
DSP_INSTANTIATE_ENGINE(FftMediumC32, Sse3);

}  // namespace dsp
