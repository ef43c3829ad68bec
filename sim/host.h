#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "sim/libraries.h"

namespace sim {

/// The value at which a sample of 1 reaches the host.
inline constexpr double FullScale = 0x1p31;

/// A host program at its smallest: it knows the plug-in by its exports alone, and keeps what it is handed.
class Host {
 public:
  explicit Host(const PluginExports& exports) : exports_(exports) {}
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  /// The record that asks for a reception by this host.
  plugin::RxSettings Settings(int32_t receiverCount, uint32_t rateIndex);

  /// Calls StartRx, and returns its answer. What was received before is forgotten.
  int32_t Start(int32_t receiverCount, uint32_t rateIndex);
  void Stop() const { exports_.stopRx(); }

  /// All that has come in one of the eight buffers since the start. Not to be read while the driver's thread plays.
  const std::vector<dsp::ComplexF32>& Received(int32_t buffer) const { return received_[buffer]; }

  /// Runs at the end of every data callback.
  std::function<void()> onBlock = [] {};

 private:
  static void PLUGIN_STDCALL TakeBlock(uintptr_t context, dsp::ComplexF32** buffers);

  PluginExports exports_;
  int32_t blockSize_ = 0;
  std::array<std::vector<dsp::ComplexF32>, plugin::HostBufferCount> received_;
};

}  // namespace sim
