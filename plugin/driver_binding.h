// The receiver's driver, a library of its maker's, as the plug-in knows it.
#pragma once

#include <cstdint>

#include "dsp/core/types.h"
#include "plugin/platform.h"

namespace plugin {

inline constexpr int32_t MaxChannels = 4;

/// What the driver calls with each sample block, on a thread of its own and in the C convention. The block needs no
/// more than 4-byte alignment, and holds one run per channel, back to back:
///
///   | samplesPerCall[0] samples | samplesPerCall[1] samples | ... | samplesPerCall[channelCount - 1] samples |
using DriverCallback = void(int32_t, int32_t, int32_t, const dsp::ComplexF32* block);

/// The driver's yes or no. It defines only the low byte of its result, and any value may stand there.
using DriverAnswer = uint8_t;

/// The entry points, in the order of their lookup. Three must exist but are never called.
struct DriverBinding {
  DriverAnswer(PLUGIN_STDCALL* initHw)(char* name, char* model, int32_t* type);
  DriverAnswer(PLUGIN_STDCALL* openHw)();
  int32_t(PLUGIN_STDCALL* getHwConfNum)();
  void(PLUGIN_STDCALL* getHwConfInfo)(int32_t configuration, int32_t* channelCount, int32_t* channelDetails,
                                      int32_t* samplesPerCall, char* description);
  DriverAnswer(PLUGIN_STDCALL* setHwConf)(int32_t configuration);
  void* getHwConf;
  DriverAnswer(PLUGIN_STDCALL* startHw)(double* frequenciesHz);
  void(PLUGIN_STDCALL* stopHw)();
  void(PLUGIN_STDCALL* closeHw)();
  void* getHwSr;
  void(PLUGIN_STDCALL* setHwLo)(int32_t receiver, double frequencyHz);
  void* getHwLo;
  void(PLUGIN_STDCALL* setCallbackNoGui)(DriverCallback* callback);
  DriverAnswer(PLUGIN_STDCALL* cmdExtIo)(int32_t command, void* value, int32_t* length);

  /// A binding holds every entry point or none.
  bool IsBound() const { return initHw != nullptr; }
};

/// Loads the driver, which then stays loaded, and fills `binding`. Returns 0, or -1 if there is no driver, or -2 to -15
/// for the first entry point that it lacks. A failure leaves `binding` empty.
int32_t BindDriver(DriverBinding& binding);

}  // namespace plugin
