// A transform of 4·length points in two levels: the transforms of its four residue classes x[4j + c], two to a call,
// and then one radix-4 combination.
//
//     FftSubPairC32(x,     parts,              length, …)      residues 0 and 1
//     FftSubPairC32(x + 2, parts + 4 · length, length, …)      residues 2 and 3
//     FftCombine4C32(parts, result, length, length, segment)
//
// These belong to the Sse3 engine. Nothing is tested and nothing is scaled.
#pragma once

#include "dsp/fft/common/engine.h"

namespace dsp {

/// Writes the transforms of src[4j] and of src[4j + 1], j < length, one after the other in the split format. The length
/// is a power of two from 32 on, and the tables are the PassTwiddleTable and the MediumIndexTable for that length.
/// `work` holds 2·length points and is aligned to 16 bytes; it is not touched if `dst` is so aligned and is not `src`.
template <std::same_as<Sse3> Engine, Direction D>
void FftSubPairC32(const ComplexF32* src, float* dst, int32_t length, const float* twiddles, const int32_t* pairTable,
                   void* work);
DSP_FFT_SSE3_NAMES(SubPairC32);

/// The same from separate arrays. `dst` serves as the work area: it is aligned to 16 bytes and overlaps neither.
template <std::same_as<Sse3> Engine, Direction D>
void FftSubPairReIm(const float* srcRe, const float* srcIm, float* dst, int32_t length, const float* twiddles,
                    const int32_t* pairTable);
DSP_FFT_SSE3_NAMES(SubPairReIm);

/// Combines the transforms of the residues 0 to 3, which stand in that order in the split format, `length` points
/// each. `segment` holds the Radix4Blocks of a pass with quarters of that length; it and `src` are aligned to 16 bytes.
/// Only the first `count` positions of each quarter are done, a multiple of 4, so the work can be cut into strips.
template <std::same_as<Sse3> Engine, Direction D>
void FftCombine4C32(const float* src, ComplexF32* dst, int32_t length, int32_t count, const float* segment);
DSP_FFT_SSE3_NAMES(Combine4C32);

/// The same into separate arrays.
template <std::same_as<Sse3> Engine, Direction D>
void FftCombine4ReIm(const float* src, float* dstRe, float* dstIm, int32_t length, int32_t count, const float* segment);
DSP_FFT_SSE3_NAMES(Combine4ReIm);

}  // namespace dsp
