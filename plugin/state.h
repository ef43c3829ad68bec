// Everything that the plug-in remembers.
#pragma once

#include <array>
#include <cstdint>

#include "dsp/core/alignment.h"
#include "dsp/core/types.h"
#include "plugin/driver_binding.h"
#include "plugin/exports.h"
#include "plugin/gate.h"
#include "plugin/option_file.h"
#include "plugin/rates.h"
#include "plugin/receiver_chain.h"

namespace plugin {

/// The samples that can wait in one channel.
inline constexpr int32_t IntakeCapacity = 32 * IntakeBlockSize;

inline constexpr int32_t HardwareNameBytes = 16;

/// The plug-in's copy of the host's RxSettings.
struct ReceptionSettings {
  uintptr_t context;
  int32_t receiverCount;
  uint8_t rateIndex;
  HostDataCallback* callback;
};

struct PluginState {
  // ---- The host's thread alone uses these.
  DriverBinding driverBinding;
  bool hardwareOpen;
  char hwName[HardwareNameBytes];
  char hwModel[HardwareNameBytes];
  std::array<double, MaxChannels> rxFrequencyHz;
  Options options;

  /// Guards all that follows: the host's thread changes it only while the gate is closed and empty.
  Gate gate;

  // ---- Fixed for a reception.
  ReceptionSettings settings;
  ReceiverChain* chains[MaxReceivers];
  int32_t outputsPerBlock;  ///< of one receiver, from one intake block
  int32_t hostBlockSize;
  int32_t hostBlocksPerIntake;
  dsp::ComplexF32 outputScale;
  int32_t channelCount;                             ///< 0 to MaxChannels
  std::array<int32_t, MaxChannels> samplesPerCall;  ///< never negative, but possibly more than a buffer holds
  dsp::ComplexF32* hostBufferTable[HostBufferCount];

  // ---- The samples, in the order in which they pass. Receiver j reads channel j.
  std::array<int32_t, MaxChannels> fillCount;  ///< how many wait at the front of each intake buffer
  alignas(dsp::CacheLineBytes) dsp::ComplexF32 intake[MaxChannels][IntakeCapacity];
  dsp::ComplexF32 filtered[MaxChannels][IntakeBlockSize];
  dsp::ComplexF32 scaled[MaxChannels][IntakeBlockSize];
  dsp::ComplexF32 hostBuffers[HostBufferCount][MaxHostBlockSize];
};

/// All zero at load, so that its 13 MB take no room in the file and no code runs to set it up.
extern constinit PluginState State;

}  // namespace plugin
