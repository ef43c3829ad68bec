// The sample rates on either side of the plug-in, and the sizes of the blocks that pass through it.
#pragma once

#include <cstdint>

#include "plugin/exports.h"

namespace plugin {

/// Samples per second in every hardware channel.
inline constexpr int32_t ChannelRate = 384000;

/// The samples of a channel that are filtered at a time: 32 ms, which makes three host blocks at every rate.
inline constexpr int32_t IntakeBlockSize = 3 * 4096;

inline constexpr int32_t MaxHostBlockSize = 2048;

struct OutputRate {
  constexpr int32_t Ratio() const { return ChannelRate / samplesPerSecond; }
  constexpr int32_t OutputsPerBlock() const { return IntakeBlockSize / Ratio(); }

  int32_t samplesPerSecond;
  int32_t hostBlockSize;
};

inline constexpr OutputRate OutputRates[OutputRateCount] = {{48000, 512}, {96000, 1024}, {192000, MaxHostBlockSize}};

constexpr OutputRate RateOfIndex(uint8_t rateIndex) { return OutputRates[rateIndex < OutputRateCount ? rateIndex : 0]; }

}  // namespace plugin
