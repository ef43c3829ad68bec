/*
 * Passes the host's calls on to the reception code, after turning away null records and receiver
 * numbers out of range, and describes the plug-in from constants and the rate table.
 */
#include "plugin/exports.h"

#include <cstdio>

#include "plugin/hardware.h"
#include "plugin/rates.h"
#include "plugin/reception.h"

namespace plugin {
namespace {

constexpr int MajorVersion = 1;
constexpr int MinorVersion = 0;

// Static, because GetSdrInfo hands out its address, which has to outlast the call.
char receiverName[64];

}  // namespace

void PLUGIN_STDCALL GetSdrInfo(SdrInfo* info) {
  if (info == nullptr) return;
  std::snprintf(receiverName, sizeof receiverName, "Zorvane Miraloq %d.%d", MajorVersion, MinorVersion);
  info->name = receiverName;
  info->receiverCount = MaxReceivers;
  for (int32_t i = 0; i < OutputRateCount; ++i) info->rates[i] = OutputRates[i].samplesPerSecond;
}

int32_t PLUGIN_STDCALL StartRx(RxSettings* settings) {
  if (settings == nullptr || settings->callback == nullptr) return NotStarted;
  return StartReception(*settings);
}

void PLUGIN_STDCALL StopRx() { StopReception(); }

void PLUGIN_STDCALL SetRxFrequency(int32_t frequencyHz, int32_t receiver) {
  // The number is signed and comes straight from the host, so both ends are tested.
  if (receiver >= 0 && receiver < MaxReceivers) TuneReceiver(receiver, frequencyHz);
}

void PLUGIN_STDCALL SetCtrlBits(int32_t /*bits*/) {}

int32_t PLUGIN_STDCALL ReadPort(int32_t /*port*/) { return 0; }

}  // namespace plugin
