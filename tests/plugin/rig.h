// The plug-in between the simulated driver and the simulated host, and the streams that it ought to deliver.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "sim/host.h"
#include "tests/support/signals.h"

namespace plugin::test {

using dsp::test::ExactSamples;
using dsp::test::RandomSamples;
using dsp::test::Samples;

using Calls = std::vector<std::string>;
using Channels = std::vector<Samples>;
using RunLengths = std::array<int32_t, sim::Channels>;

inline constexpr int32_t IntakeBlock = 12288;
inline constexpr int32_t Started = 0x01;
inline constexpr int32_t Refused = 0x10;

/// What the host should receive for a channel's samples: the filters' definitions, in double precision.
ExactSamples ReferenceStream(const Samples& channel, int32_t ratio);

/// Whether the two have the same length and differ by a relative L2 error of at most 1e-6.
testing::AssertionResult Matches(const Samples& actual, const ExactSamples& expected);

class Rig : public testing::Test {
 protected:
  explicit Rig(const sim::PluginExports& plugin = sim::LoadPlugin());
  ~Rig() override;

  /// Gives the driver a script, and has its calls added to `calls`.
  void Script(sim::DriverScript script);
  Calls TakeCalls();

  /// Sends the channels from this thread, cut into runs as the script says, for as long as channel 0 has a whole run.
  /// The blocks are aligned to 4 bytes only, and a read far past their end faults.
  void Feed(const Channels& channels);

  /// Starts and stops over and over while two threads call the plug-in without a pause, whatever it tells the driver.
  void StartAndStopUnderFire(int32_t rounds);

  sim::Driver& driver = sim::LoadDriver();
  const sim::PluginExports exports;
  sim::Host host;
  Calls calls;

 private:
  RunLengths runLengths_ = {};
};

}  // namespace plugin::test
