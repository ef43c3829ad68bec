#include "plugin/reception.h"

#include <algorithm>
#include <utility>

#include "plugin/default_arithmetic.h"
#include "plugin/hardware.h"
#include "plugin/state.h"

namespace plugin {
namespace {

constexpr float FullScale = 0x1p31f;

// How long a stop waits for a callback that is under way. The plug-in's share of one takes milliseconds, but the host's
// may be waiting for the very thread that is stopping, and then only giving up ends the deadlock.
constexpr int32_t PatienceMilliseconds = 5000;
constexpr int32_t PollMilliseconds = 10;

void CopyRxSettings(RxSettings& settings) {
  if (settings.receiverCount > MaxReceivers) settings.receiverCount = MaxReceivers;
  State.settings = {.context = settings.context,
                    .receiverCount = settings.receiverCount,
                    .rateIndex = static_cast<uint8_t>(settings.rateIndex),
                    .callback = settings.callback};
}

void ResetPluginState() {
  State.rxFrequencyHz = {};
  for (int32_t i = 0; i < HostBufferCount; ++i) {
    std::fill_n(State.hostBuffers[i], MaxHostBlockSize, dsp::ComplexF32{});
    State.hostBufferTable[i] = State.hostBuffers[i];
  }
  State.outputScale = {FullScale, 0.0f};
  State.options = DefaultOptions;
}

// False if memory is short; the chains built so far then stay in their slots.
bool BuildReceiverChains(uint8_t rateIndex) {
  const DefaultArithmetic arithmetic;
  const OutputRate rate = RateOfIndex(rateIndex);
  for (int32_t receiver = 0; receiver < State.settings.receiverCount; ++receiver) {
    State.chains[receiver] = CreateReceiverChain(rate);
    if (State.chains[receiver] == nullptr) return false;
  }
  State.outputsPerBlock = rate.OutputsPerBlock();
  State.hostBlockSize = rate.hostBlockSize;
  State.hostBlocksPerIntake = State.outputsPerBlock / State.hostBlockSize;
  return true;
}

void ReleaseReceiverChains() {
  for (ReceiverChain*& chain : State.chains) ReleaseReceiverChain(std::exchange(chain, nullptr));
}

// All of a start that needs no word with the driver.
bool PrepareReception(RxSettings& settings) {
  CopyRxSettings(settings);
  ResetPluginState();
  if (!BuildReceiverChains(State.settings.rateIndex)) return false;
  ReadOptionFile(State.options);
  return BindDriver(State.driverBinding) == 0;
}

// Shuts the driver's callback out, sees off one that is under way, and releases the chains. False if the callback is
// still inside; its chains are then left for the next start or stop.
bool EndDelivery() {
  State.gate.Close();
  for (int32_t waited = 0; !State.gate.IsEmpty(); waited += PollMilliseconds) {
    if (waited >= PatienceMilliseconds) return false;
    SleepMilliseconds(PollMilliseconds);
  }
  ReleaseReceiverChains();
  return true;
}

}  // namespace

int32_t StartReception(RxSettings& settings) {
  if (State.gate.IsThisThreadInside() || !EndDelivery()) return NotStarted;
  if (!PrepareReception(settings)) {
    ReleaseReceiverChains();
    return NotStarted;
  }
  if (State.hardwareOpen) StopHardware();
  OpenHardware();
  ConfigureHardware();
  return StartHardware();
}

void StopReception() {
  if (State.gate.IsThisThreadInside()) {
    State.gate.Close();
    return;
  }
  // The callback goes first, because a driver that stops may free the block that it is reading, or end its thread.
  EndDelivery();
  StopHardware();
}

}  // namespace plugin
