// What the host sees of the plug-in: six functions, two records and its own data callback.
//
// The host calls the six from one thread at a time. Its callback runs on the driver's thread. It needs no more than a
// stack aligned to 4 bytes, and may set the floating-point control words as it likes: they stay as they are, and are in
// force whenever the plug-in calls the host or the driver.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dsp/core/types.h"
#include "plugin/platform.h"

namespace plugin {

inline constexpr int32_t MaxReceivers = 2;
inline constexpr int32_t OutputRateCount = 3;
inline constexpr int32_t HostBufferCount = 8;

struct SdrInfo {
  const char* name;              ///< valid while the plug-in is loaded
  int32_t receiverCount;         ///< the most that it serves at once
  float rates[OutputRateCount];  ///< samples per second, by rate index
};

/// Takes one host block per receiver: 512, 1024 or 2048 samples, by rate, with full scale at 2^31. Of the eight
/// buffers, those beyond the last receiver's hold zeros. None changes until the callback returns.
using HostDataCallback = void PLUGIN_STDCALL(uintptr_t context, dsp::ComplexF32** buffers);

struct RxSettings {
  uintptr_t context;      ///< handed back to the callback
  int32_t receiverCount;  ///< StartRx lowers it to MaxReceivers, in this very record; below 1 nothing is delivered
  uint32_t rateIndex;     ///< only the low byte counts, and an unknown index stands for 0
  uint32_t unused;
  HostDataCallback* callback;
  uint32_t unusedTail[4];
};

#ifdef _WIN32
static_assert(sizeof(SdrInfo) == 20 && sizeof(RxSettings) == 36 && offsetof(RxSettings, callback) == 16);
#endif

/// The bit of StartRx's answer that says that reception did not start.
inline constexpr int32_t NotStarted = 0x10;

#pragma GCC visibility push(default)
extern "C" {

/// Fills `info`, unless it is null.
void PLUGIN_STDCALL GetSdrInfo(SdrInfo* info);

/// Starts reception with every receiver at 0 Hz, in place of any that is running. Answers the driver's reply to the
/// options (1 if it took them), with NotStarted added if the hardware did not start. If the record or its callback is
/// null, memory is short or the driver cannot be bound, the answer is NotStarted alone and the driver is not called.
int32_t PLUGIN_STDCALL StartRx(RxSettings* settings);

/// Stops and closes the hardware, which takes half a second. Once it has returned the host is not called again.
///
/// From within the data callback it only ends the calls to the host, because a driver cannot be asked to stop the
/// thread that asks. The next StopRx or StartRx on the host's own thread does the rest.
void PLUGIN_STDCALL StopRx();

/// Tunes receiver 0 or 1. Any other is ignored.
void PLUGIN_STDCALL SetRxFrequency(int32_t frequencyHz, int32_t receiver);

/// The receiver has neither control lines nor ports: the bits are ignored, and every port reads 0.
void PLUGIN_STDCALL SetCtrlBits(int32_t bits);
int32_t PLUGIN_STDCALL ReadPort(int32_t port);
}
#pragma GCC visibility pop

}  // namespace plugin
