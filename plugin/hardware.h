// The plug-in's conversation with the driver. The first three steps need it bound, and come in this order.
#pragma once

#include <cstdint>

namespace plugin {

/// Registers the sample callback, then initialises and opens the hardware. A refusal does not end the start.
void OpenHardware();

/// Learns the layout of the sample blocks, and selects the configuration that has it.
void ConfigureHardware();

/// Sends the options, opens the gate and starts the hardware. Returns the answer of StartRx.
int32_t StartHardware();

/// Stops and closes the hardware, and gives it time to settle. Without a bound driver it does nothing.
void StopHardware();

/// Notes a receiver's frequency, and tells the driver if one is bound.
void TuneReceiver(int32_t receiver, double frequencyHz);

}  // namespace plugin
