#include "plugin/sample_path.h"

#include <algorithm>

#include "dsp/core/arithmetic.h"
#include "plugin/default_arithmetic.h"
#include "plugin/state.h"

namespace plugin {
namespace {

using dsp::ComplexF32;

// What does not fit a buffer is cut off.
void TakeIn(const ComplexF32* block) {
  int64_t runStart = 0;
  for (int32_t channel = 0; channel < State.channelCount; ++channel) {
    int32_t& fillCount = State.fillCount[channel];
    const int32_t count = std::min(State.samplesPerCall[channel], IntakeCapacity - fillCount);
    std::copy_n(block + runStart, count, State.intake[channel] + fillCount);
    fillCount += count;
    runStart += State.samplesPerCall[channel];
  }
}

// Channel 0 is the clock. A channel that is behind it, or absent, is made up with zeros; one that is ahead is cut.
void LevelChannels() {
  const int32_t level = State.fillCount[0];
  for (int32_t receiver = 1; receiver < State.settings.receiverCount; ++receiver) {
    ComplexF32* samples = State.intake[receiver];
    std::fill(samples + std::min(State.fillCount[receiver], level), samples + level, ComplexF32{});
  }
}

void FilterIntakeBlock(int32_t blockStart) {
  const DefaultArithmetic arithmetic;
  for (int32_t receiver = 0; receiver < State.settings.receiverCount; ++receiver) {
    RunReceiverChain(*State.chains[receiver], State.intake[receiver] + blockStart, State.filtered[receiver]);
    dsp::MulConstC32(State.filtered[receiver], State.outputScale, State.scaled[receiver], State.outputsPerBlock);
  }
}

// False if reception was stopped meanwhile, which the host may even do from its callback.
bool HandToHost() {
  for (int32_t hostBlock = 0; hostBlock < State.hostBlocksPerIntake; ++hostBlock) {
    for (int32_t receiver = 0; receiver < State.settings.receiverCount; ++receiver) {
      std::copy_n(State.scaled[receiver] + hostBlock * State.hostBlockSize, State.hostBlockSize,
                  State.hostBuffers[receiver]);
    }
    if (!State.gate.IsOpen()) return false;
    State.settings.callback(State.settings.context, State.hostBufferTable);
  }
  return true;
}

// Moves the start of the next intake block to the front of each receiver's buffer, and empties the other buffers.
void KeepRemainder(int32_t delivered) {
  const int32_t remainder = State.fillCount[0] - delivered;
  State.fillCount = {};
  for (int32_t receiver = 0; receiver < State.settings.receiverCount; ++receiver) {
    std::copy_n(State.intake[receiver] + delivered, remainder, State.intake[receiver]);
    State.fillCount[receiver] = remainder;
  }
}

void DeliverWholeBlocks() {
  LevelChannels();
  int32_t delivered = 0;
  for (; delivered + IntakeBlockSize <= State.fillCount[0]; delivered += IntakeBlockSize) {
    FilterIntakeBlock(delivered);
    if (!HandToHost()) return;
  }
  KeepRemainder(delivered);
}

}  // namespace

void SampleCallback(int32_t, int32_t, int32_t, const ComplexF32* block) {
  if (block == nullptr || !State.gate.TryEnter()) return;
  if (State.settings.receiverCount > 0) {
    TakeIn(block);
    if (State.fillCount[0] >= IntakeBlockSize) DeliverWholeBlocks();
  }
  State.gate.Leave();
}

}  // namespace plugin
