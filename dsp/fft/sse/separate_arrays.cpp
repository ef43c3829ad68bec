/*
 * Transforms points whose real and imaginary parts lie in two arrays. The first pass turns them
 * into split blocks in `work`, the middle passes stay there, and the last pass writes the two
 * output arrays. Beyond eight points the input has been read completely by then, so an output may
 * lie over an input.
 */
#include "dsp/fft/sse/separate_arrays.h"

#include "dsp/fft/sse/gather_walks.h"
#include "dsp/fft/sse/reversed_runs.h"

namespace dsp {
namespace {

using namespace sse;
using enum Access;

// How the last pass stores when either output array is misaligned; one such array decides for
// both.
template <class Engine>
constexpr Access MisalignedStores = Is<Engine, Sse2> ? Halves : Unaligned;

template <Direction D>
void GatherQuads(const float* re, const float* im, int32_t length, const int32_t* indexTable, ComplexF32* scratch) {
  WithAccess<Unaligned>(VectorAligned(re, im), [&]<Access Loads>() {
    QuadWalk<D>(SeparateSource<Loads>{re, im}, length, indexTable, scratch);
  });
}

// The quad walk scatters its blocks, so the radix-2 stage that joins neighbouring ones is a pass of its own.
template <Direction D>
void JoinBlocks(ComplexF32* scratch, int32_t length) {
  for (ComplexF32* pair = scratch; pair != scratch + length; pair += 2 * Lanes) {
    PutPair(Scratch{pair}, 0, Lanes, Radix2Step<D>({LoadSplit<F32x4>(pair), LoadSplit<F32x4>(pair + Lanes)}));
  }
}

// Every pass of the medium transform but the last, in each engine's way.
template <Direction D>
Stage LeadingPasses(Sse2 /*engine*/, const float* re, const float* im, int32_t length, const float* twiddles,
                    const int32_t* indexTable, ComplexF32* scratch) {
  Stage stage = {Lanes, twiddles};
  // This walk must be confined to even orders, for at odd ones the join below would overwrite the
  // span it returns.
  if (TakesRadix16Walk(length)) {
    stage = Radix16Walk<D>(SeparateSource<>{re, im}, length, twiddles, indexTable, scratch);
  } else {
    GatherQuads<D>(re, im, length, indexTable, scratch);
  }
  if (HasOddOrder(length)) {
    JoinBlocks<D>(scratch, length);
    // The segment stays, since this engine's table starts at span 8 for odd orders: 128 points go
    // from 8 to 32 in the middle passes, and the last makes 128.
    stage.span = 2 * Lanes;
  }
  return MiddlePasses<D>(scratch, length, length, stage);
}

template <Direction D>
Stage LeadingPasses(Sse3 /*engine*/, const float* re, const float* im, int32_t length, const float* twiddles,
                    const int32_t* indexTable, ComplexF32* scratch) {
  GatherQuads<D>(re, im, length, indexTable, scratch);
  // An odd order needs no join here: 32 points go from span 4 to 16, and the last pass is the
  // radix-2 one.
  return BlockedMiddlePasses<D>(scratch, length, length, twiddles);
}

}  // namespace

template <SseFamily Engine, Direction D>
void FftMediumReIm(const float* srcRe, const float* srcIm, float* dstRe, float* dstIm, int32_t length,
                   const float* twiddles, const int32_t* indexTable, void* work) {
  if (length == 8) {
    TransformEight<D>(SeparateSource<>{srcRe, srcIm}, SeparateSink<Halves>{dstRe, dstIm});
    return;
  }
  auto* scratch = static_cast<ComplexF32*>(work);
  const Stage stage = LeadingPasses<D>(Engine{}, srcRe, srcIm, length, twiddles, indexTable, scratch);
  LastPassInto<D, SeparateSink, MisalignedStores<Engine>>(scratch, length, stage, dstRe, dstIm);
}
DSP_INSTANTIATE_ENGINE(FftMediumReIm, Sse2);
DSP_INSTANTIATE_ENGINE(FftMediumReIm, Sse3);

template <SseFamily Engine, Direction D>
void FftPassesReIm(float* re, float* im, int32_t length, const float* twiddles, void* work) {
  auto* scratch = static_cast<ComplexF32*>(work);
  // Sixteen points would leave the last pass nothing to join, since the runs are already 16-point
  // transforms.
  const Stage stage = PassesOverRuns<D>(Engine{}, SeparateSource<>{re, im}, length, twiddles, scratch);
  LastPassInto<D, SeparateSink, MisalignedStores<Engine>>(scratch, length, stage, re, im);
}
DSP_INSTANTIATE_ENGINE(FftPassesReIm, Sse2);
DSP_INSTANTIATE_ENGINE(FftPassesReIm, Sse3);

}  // namespace dsp
