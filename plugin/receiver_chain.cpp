/*
 * Builds, frees and runs the cascade of halving FIR filters that brings one receiver down to its
 * output rate. A chain is created with all three stages, and each run picks by ratio which of the
 * early ones take part. The filter states carry history from call to call, so a channel's blocks
 * must come in order and without gaps.
 */
#include "plugin/receiver_chain.h"

#include <initializer_list>
#include <new>

#include "dsp/core/alignment.h"
#include "dsp/dsp.h"

namespace plugin {
namespace {

using dsp::ComplexF32;
using dsp::FirState;

// The taps sum to 128/128, so a tone at the centre of the band keeps its level.
constexpr double BinomialTaps[] = {1 / 128.0,  7 / 128.0,  21 / 128.0, 35 / 128.0,
                                   35 / 128.0, 21 / 128.0, 7 / 128.0,  1 / 128.0};

constexpr int32_t LowpassLength = 256;
constexpr double LowpassCutoff = 0.23;  // of the last stage's input rate, and so 0.46 of the output rate
constexpr int32_t UnitGain = 1;

// A filter that keeps every second output.
template <int32_t Length>
bool CreateStage(FirState** stage, const double (&realTaps)[Length]) {
  ComplexF32 taps[Length];
  for (int32_t i = 0; i < Length; ++i) taps[i] = {static_cast<float>(realTaps[i]), 0.0f};
  return dsp::FirMrInit(stage, taps, Length, /*upFactor=*/1, /*upPhase=*/0, /*downFactor=*/2, /*downPhase=*/0,
                        nullptr) == dsp::StatusOk;
}

bool CreateLastStage(FirState** stage) {
  // The design's order of additions follows the array's alignment, which the caller's stack must not decide.
  alignas(dsp::CacheLineBytes) double taps[LowpassLength];
  return dsp::FirDesignLowpass(LowpassCutoff, taps, LowpassLength, dsp::FirWindowBlackman, UnitGain) == dsp::StatusOk &&
         CreateStage(stage, taps);
}

}  // namespace

ReceiverChain* CreateReceiverChain(OutputRate rate) {
  void* block = dsp::AllocatorTable.allocate(sizeof(ReceiverChain));
  if (block == nullptr) return nullptr;
  // The empty braces null the stage pointers, so that after a failure ReleaseReceiverChain can
  // skip the stages never reached.
  auto* chain = new (block) ReceiverChain{};
  chain->ratio = rate.Ratio();
  chain->outputsPerBlock = rate.OutputsPerBlock();
  chain->outputRate = rate.samplesPerSecond;

  if (CreateStage(&chain->stage1, BinomialTaps) && CreateStage(&chain->stage2, BinomialTaps) &&
      CreateLastStage(&chain->lastStage)) {
    return chain;
  }
  ReleaseReceiverChain(chain);
  return nullptr;
}

void ReleaseReceiverChain(ReceiverChain* chain) {
  if (chain == nullptr) return;
  for (FirState* stage : {chain->stage1, chain->stage2, chain->lastStage}) {
    if (stage != nullptr) dsp::FirFree(stage);
  }
  dsp::AllocatorTable.free(chain);
}

void RunReceiverChain(ReceiverChain& chain, const ComplexF32* src, ComplexF32* dst) {
  int32_t count = IntakeBlockSize;
  const auto halve = [&](FirState* stage, ComplexF32* output) {
    // Counts outputs, not inputs: at ratio 8 the three calls make 6144, 3072 and 1536 samples, the
    // last being outputsPerBlock.
    count /= 2;
    dsp::FirFilter(src, output, count, stage);
    src = output;
  };
  // At ratio 2 both early stages are skipped, and the last one reads the caller's block directly.
  if (chain.ratio >= 4) halve(chain.stage1, chain.work1);
  if (chain.ratio >= 8) halve(chain.stage2, chain.work2);
  halve(chain.lastStage, dst);
}

}  // namespace plugin
