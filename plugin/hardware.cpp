#include "plugin/hardware.h"

#include <algorithm>

#include "plugin/sample_path.h"
#include "plugin/state.h"

namespace plugin {
namespace {

constexpr int32_t HardwareConfiguration = 6;
constexpr int32_t DescriptionBytes = 512;
constexpr int32_t SettlingMilliseconds = 500;

// What the commands mean is the driver's own affair, so they are named for when they are sent or for what they carry.
enum Command : int32_t {
  CommandAfterOpen = 11,
  CommandAfterFailedOpen = 3,
  CommandOption0 = 7,
  CommandOption1 = 6,
  CommandOptionByte = 48,
};

constexpr const DriverBinding& Driver = State.driverBinding;

// The driver reads either the whole value or its first byte, which is the lowest.
DriverAnswer Send(Command command, uint32_t value) {
  int32_t length = 0;
  return Driver.cmdExtIo(command, &value, &length);
}

// Options 2 to 9, from the lowest bit up.
uint8_t OptionByte(const Options& options) {
  constexpr size_t FirstOption = 2;
  uint8_t byte = 0;
  for (size_t i = FirstOption; i < options.size(); ++i) byte |= options[i] << (i - FirstOption);
  return byte;
}

// Brings the driver's word on the layout within what the sample path can follow. No block is longer than 2 GiB, so a
// channel whose run is said to start beyond that is absent.
void AdoptBlockLayout(int32_t channelCount, const int32_t* samplesPerCall) {
  constexpr int64_t LongestBlock = INT32_MAX / sizeof(dsp::ComplexF32);
  int32_t channel = 0;
  for (int64_t runStart = 0; channel < std::min(channelCount, MaxChannels) && runStart < LongestBlock; ++channel) {
    State.samplesPerCall[channel] = std::max(samplesPerCall[channel], 0);
    runStart += State.samplesPerCall[channel];
  }
  State.channelCount = channel;
}

}  // namespace

void OpenHardware() {
  State.hardwareOpen = true;
  Driver.setCallbackNoGui(SampleCallback);
  int32_t hardwareType = 0;
  Driver.initHw(State.hwName, State.hwModel, &hardwareType);
  Send(Driver.openHw() == 1 ? CommandAfterOpen : CommandAfterFailedOpen, 0);
}

void ConfigureHardware() {
  int32_t channelCount = 0;
  int32_t channelDetails[MaxChannels] = {};
  int32_t samplesPerCall[MaxChannels] = {};
  char description[DescriptionBytes + 1] = {};
  Driver.getHwConfNum();
  Driver.getHwConfInfo(HardwareConfiguration, &channelCount, channelDetails, samplesPerCall, description);
  AdoptBlockLayout(channelCount, samplesPerCall);

  if (Driver.setHwConf(HardwareConfiguration) != 0) SleepMilliseconds(SettlingMilliseconds);
}

int32_t StartHardware() {
  State.fillCount = {};
  Send(CommandOption0, State.options[0]);
  Send(CommandOption1, State.options[1]);
  const int32_t status = Send(CommandOptionByte, OptionByte(State.options));

  // The first block may come before StartHW returns. Any that comes before it is called is no part of this reception.
  State.gate.Open();
  return Driver.startHw(State.rxFrequencyHz.data()) != 0 ? status : status | NotStarted;
}

void StopHardware() {
  if (!Driver.IsBound()) return;
  Driver.stopHw();
  Driver.closeHw();
  State.hardwareOpen = false;
  SleepMilliseconds(SettlingMilliseconds);
}

void TuneReceiver(int32_t receiver, double frequencyHz) {
  State.rxFrequencyHz[receiver] = frequencyHz;
  if (Driver.IsBound()) Driver.setHwLo(receiver, frequencyHz);
}

}  // namespace plugin
