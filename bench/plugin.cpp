// The plug-in as a host loads it, from the driver's callback to the host's.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/harness.h"
#include "plugin/rates.h"
#include "sim/libraries.h"

namespace dsp::bench {
namespace {

using plugin::IntakeBlockSize;
using plugin::MaxReceivers;

constexpr int32_t RunLength = 4096;
// The time the samples of one intake block last at the channel rate, which is the time available
// to process them in real time.
constexpr double IntakeBlockSeconds = static_cast<double>(IntakeBlockSize) / plugin::ChannelRate;

// A 128-bit multiplication serves one complex tap of one output.
int64_t MultipliesPerIntakeBlock(plugin::OutputRate rate) {
  // Counts halving stages of 8 taps down to twice the final number of outputs, then one 256-tap
  // stage that makes the last halving. If the output is an eighth of the block, the short stages
  // yield a half and a quarter of it, and the long one the eighth.
  constexpr int BinomialTaps = 8;
  constexpr int LowpassTaps = 256;
  int64_t multiplies = rate.OutputsPerBlock() * LowpassTaps;
  for (int32_t outputs = IntakeBlockSize / 2; outputs > rate.OutputsPerBlock(); outputs /= 2) {
    multiplies += outputs * BinomialTaps;
  }
  return MaxReceivers * multiplies;
}

// Does nothing, so the host adds only the cost of the call to the time.
void PLUGIN_STDCALL IgnoreBlock(uintptr_t /*context*/, ComplexF32** /*buffers*/) {}

void Run() {
  sim::Driver& driver = sim::LoadDriver();
  const sim::PluginExports exports = sim::LoadPlugin();
  driver.Follow({.samplesPerCall = {RunLength, RunLength}});
  const SampleBuffer block = RandomBuffer(MaxReceivers * RunLength);
  // Each call sends RunLength samples for every receiver, and the loop repeats until each has had
  // a whole intake block.
  const Work sendIntakeBlock = [&] {
    for (int32_t sent = 0; sent < IntakeBlockSize; sent += RunLength) driver.Send(block.get());
  };

  PrintHeading("Plug-in: one intake block for two receivers", "multiplies");
  for (uint32_t rateIndex = 0; rateIndex < plugin::OutputRateCount; ++rateIndex) {
    const plugin::OutputRate rate = plugin::OutputRates[rateIndex];
    plugin::RxSettings settings = {0, MaxReceivers, rateIndex, 0, IgnoreBlock, {}};
    // Without a running receiver the times would mean nothing, so the benchmark ends here.
    if ((exports.startRx(&settings) & plugin::NotStarted) != 0) std::abort();

    // A block handled in a hundredth of its own duration prints as 1.00%.
    const double coreShare = TimeInAlternation({sendIntakeBlock}).front() / IntakeBlockSeconds;
    char label[64];
    std::snprintf(label, sizeof label, "%6d per second: %.2f%% of a core in real time", rate.samplesPerSecond,
                  100 * coreShare);
    Compare(label, sendIntakeBlock, MultiplyPeak(MultipliesPerIntakeBlock(rate)));
    // Each rate is stopped before the next pass starts another.
    exports.stopRx();
  }
}

const Section section("plugin", Run);

}  // namespace
}  // namespace dsp::bench
