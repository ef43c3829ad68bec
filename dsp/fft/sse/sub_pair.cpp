/*
 * Gathers two neighbouring residue classes in one walk into the two halves of a scratch, takes
 * both through the same passes, and writes each as a split transform of `length` points. Once two
 * such calls have filled all four parts, the combination reads one vector from each at the same
 * position and joins them by a radix-4 butterfly.
 */
#include "dsp/fft/sse/sub_pair.h"

#include "dsp/fft/sse/later_passes.h"

namespace dsp {
namespace {

using namespace sse;
using enum Access;

// The points of a residue class lie this far apart.
constexpr int Residues = 4;

// In both first passes one load takes a point of each residue, and their blocks go `length` points apart.
template <Direction D, Access Loads>
void GatherPair(InterleavedSource<Loads> source, int32_t length, const int32_t* pairTable, ComplexF32* scratch) {
  IndexWalk<2> walk(pairTable);
  do {
    DSP_UNROLL
    for (int i = 0; i < 2; ++i, scratch += Lanes) {
      // Word b is 2·rev(b) and its block starts at x[4·rev(b)], hence the factor 2. With 32
      // points, word 1 is 8: x[16], x[48], x[80] and x[112] make block 1 of the first class, and
      // their right neighbours that of the second.
      PutPair(Scratch{scratch}, 0, length, NeighbourBlocks<D>(source, Residues / 2 * walk.Word(i), length));
    }
  } while (walk.Advance());
}

// Here a step also takes the next point of each residue, which belongs half a transform further on.
template <Direction D>
void GatherPair(SeparateSource<> source, int32_t length, const int32_t* pairTable, ComplexF32* scratch) {
  IndexWalk<2> walk(pairTable);
  do {
    // Word 2b is rev(b). With 32 points, step 1 reads 4 and starts block 1 at x[16]; x[20] is
    // point 5 of its class and starts block 5, which lies 16 points after block 1.
    const ptrdiff_t first = Residues * walk.Word(0);
    PutPair(Scratch{scratch}, 0, length, NeighbourBlocks<D>(source, first, length));
    PutPair(Scratch{scratch}, length / 2, length, NeighbourBlocks<D>(source, first + Residues, length));
    scratch += Lanes;
  } while (walk.Advance());
}

template <Direction D>
void FinishPair(ComplexF32* scratch, int32_t length, const float* twiddles, ComplexF32* dst) {
  // Both transforms count as one run of 2·length points but stop short of `length` alike, so a
  // single stage serves the two last passes.
  const Stage stage = BlockedMiddlePasses<D>(scratch, 2 * length, length, twiddles);
  LastPassInto<D, SplitSink, Unaligned>(scratch, length, stage, dst);
  LastPassInto<D, SplitSink, Unaligned>(scratch + length, length, stage, dst + length);
}

template <Direction D, class Sink>
void Combine(const float* src, int32_t length, int32_t count, const float* segment, Sink sink) {
  const auto* parts = reinterpret_cast<const ComplexF32*>(src);
  const auto* block = BlocksAt<Radix4Block<Lanes>>(segment);
  for (ptrdiff_t k = 0; k < count; k += Lanes, ++block) {
    const auto [residue0, residue1, residue2, residue3] = LoadLegs<F32x4>(parts + k, length);
    // The butterfly expects its quarters as bit reversal leaves them, with residue 2 before
    // residue 1.
    const Quad<F32x4> bitReversed = {residue0, residue2, residue1, residue3};
    PutLegs(sink, k, length, Radix4Butterfly<D>(bitReversed, LoadTwiddles<F32x4>(*block)));
  }
}

}  // namespace

template <std::same_as<Sse3> Engine, Direction D>
void FftSubPairC32(const ComplexF32* src, float* dst, int32_t length, const float* twiddles, const int32_t* pairTable,
                   void* work) {
  auto* blocks = reinterpret_cast<ComplexF32*>(dst);
  // The gather jumps about in `src`, so in place it would overwrite points not yet read.
  ComplexF32* scratch = src != blocks && VectorAligned(blocks) ? blocks : static_cast<ComplexF32*>(work);
  WithAccess<Unaligned>(VectorAligned(src), [&]<Access Loads>() {
    GatherPair<D>(InterleavedSource<Loads>{src}, length, pairTable, scratch);
  });
  FinishPair<D>(scratch, length, twiddles, blocks);
}
DSP_INSTANTIATE_ENGINE(FftSubPairC32, Sse3);

template <std::same_as<Sse3> Engine, Direction D>
void FftSubPairReIm(const float* srcRe, const float* srcIm, float* dst, int32_t length, const float* twiddles,
                    const int32_t* pairTable) {
  auto* blocks = reinterpret_cast<ComplexF32*>(dst);
  GatherPair<D>(SeparateSource<>{srcRe, srcIm}, length, pairTable, blocks);
  FinishPair<D>(blocks, length, twiddles, blocks);
}
DSP_INSTANTIATE_ENGINE(FftSubPairReIm, Sse3);

// A strip from position 64 on takes `src` and `dst` moved by 64 points and `segment` by 16 blocks;
// the rest of each quarter stays untouched.
template <std::same_as<Sse3> Engine, Direction D>
void FftCombine4C32(const float* src, ComplexF32* dst, int32_t length, int32_t count, const float* segment) {
  WithAccess<Halves>(VectorAligned(dst),
                     [&]<Access Stores>() { Combine<D>(src, length, count, segment, InterleavedSink<Stores>{dst}); });
}
DSP_INSTANTIATE_ENGINE(FftCombine4C32, Sse3);

template <std::same_as<Sse3> Engine, Direction D>
void FftCombine4ReIm(const float* src, float* dstRe, float* dstIm, int32_t length, int32_t count,
                     const float* segment) {
  WithAccess<Unaligned>(VectorAligned(dstRe, dstIm), [&]<Access Stores>() {
    Combine<D>(src, length, count, segment, SeparateSink<Stores>{dstRe, dstIm});
  });
}
DSP_INSTANTIATE_ENGINE(FftCombine4ReIm, Sse3);

}  // namespace dsp
