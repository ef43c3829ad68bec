// The filter object.
#pragma once

#include "dsp/core/family.h"
#include "dsp/core/types.h"
#include "dsp/fft/common/spec.h"

namespace dsp {

/// The `tag` of a filter that keeps the rate, and of one that resamples by upFactor / downFactor.
inline constexpr uint32_t FirTagSingleRate = 0x46493032;
inline constexpr uint32_t FirTagMultirate = 0x46493034;

/// The `fftLen` of a filter without an FFT path.
inline constexpr int32_t FirNoFft = -1;

/// The samples in the `workArea` of a multirate filter, and of a single-rate one.
inline constexpr int32_t FirMrWorkAreaLen = 4096;
template <class Family>
inline constexpr int32_t FirSrWorkAreaLen = AvxFamily<Family> ? 4224 : 4096;

/// A long call of a single-rate filter computes tapsLen outputs, rounded up to a multiple of this, from the delay line.
inline constexpr int32_t FirSrStagedOutputsStep = 4;

/// A filter of either kind. The record heads one block that also holds its arrays, each on a 16-byte boundary; only
/// `fftSpec` is an object of its own. Every call advances the history, so a filter serves one call at a time.
///
/// The first inputs of a call are staged behind the history, so that a window across the two is contiguous:
///
///   delayLine + linePos:  | the history, oldest first | room for stageLen inputs |
///
/// The history is tapsLen samples in a single-rate filter and tapsPerPhase in a multirate one, whose line ends with
/// one spare sample.
struct FirState {
  uint32_t tag;
  ComplexF32* reversedTaps;  ///< multirate: the taps, last first
  ComplexF32* delayLine;
  int32_t tapsLen;
  int32_t upFactor;  ///< multirate: the outputs of one iteration
  int32_t stageLen;
  int32_t downFactor;        ///< multirate: the inputs of one iteration
  int32_t stagedOutputs;     ///< multirate: the outputs that a long call computes from the delay line
  FftSpecC32* fftSpec;       ///< single-rate: the transform of the FFT path, or null
  ComplexF32* tapsSpectrum;  ///< single-rate: what the FFT path multiplies each block's spectrum by
  int32_t fftLen;            ///< the length of those blocks; there is no FFT path unless it is positive
  int32_t linePos;           ///< single-rate: where the history starts; every call moves it to 0
  int32_t* phaseTable;       ///< multirate: the FirMrPhaseTable
  void* coeffs;              ///< multirate: the FirMrCoeffTable; single-rate: a FirDirectTapRecord per tap
  int32_t rowStride;         ///< multirate: tapsPerPhase, rounded up to an even number
  int32_t tapsPerPhase;      ///< multirate: the most inputs that meet a tap in one output
  ComplexF32* fftBlock;      ///< single-rate: the block being transformed
  void* fftWork;             ///< single-rate: the transforms' work area; if it is null they allocate their own
  ComplexF32* workArea;      ///< where the outputs of an in-place call wait
  int32_t ownsBlock;         ///< 0: the memory is the caller's, and FirFree leaves it
  int32_t upPhase;           ///< multirate: for information only, as the tables already hold both phases
  int32_t downPhase;
};

}  // namespace dsp
