// One receiver's way from the channel rate down to the output rate, in stages that each halve it:
//
//   ratio 8:  384000 -> stage1 -> 192000 -> stage2 -> 96000 -> lastStage ->  48000
//   ratio 4:  384000 -> stage1 -> 192000 --------------------> lastStage ->  96000
//   ratio 2:  384000 ----------------------------------------> lastStage -> 192000
//
// The early stages need only clear the narrow band that will fold onto the output, which eight binomial taps do. The
// sharp edge comes from the last stage's 256, at the lowest rate, where they cost least.
#pragma once

#include <cstdint>

#include "dsp/core/types.h"
#include "dsp/fir/state.h"
#include "plugin/rates.h"

namespace plugin {

struct ReceiverChain {
  int32_t ratio;
  int32_t outputsPerBlock;
  float outputRate;
  dsp::FirState* stage1;
  dsp::FirState* stage2;
  dsp::FirState* lastStage;
  dsp::ComplexF32 work1[IntakeBlockSize / 2];  ///< the output of stage1
  dsp::ComplexF32 work2[IntakeBlockSize / 4];  ///< the output of stage2
};

/// A chain with all three stages, whatever the rate, and a history of zeros. Null if memory is short.
ReceiverChain* CreateReceiverChain(OutputRate rate);

/// Null is ignored.
void ReleaseReceiverChain(ReceiverChain* chain);

/// Turns the next IntakeBlockSize samples of a channel into `chain.outputsPerBlock` outputs.
void RunReceiverChain(ReceiverChain& chain, const dsp::ComplexF32* src, dsp::ComplexF32* dst);

}  // namespace plugin
