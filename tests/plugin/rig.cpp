#include "tests/plugin/rig.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <utility>

#include "tests/support/guarded_array.h"

namespace plugin::test {
namespace {

using std::numbers::pi;
using Taps = std::vector<double>;

// A sinc under a Blackman window, with unit gain.
Taps LowpassTaps() {
  constexpr int Length = 256;
  constexpr double Cutoff = 0.23;
  const double alpha = -std::pow(0.5 / std::cos(pi / (Length - 1)), 2);
  Taps taps;
  double sum = 0;
  for (int i = 0; i < Length; ++i) {
    const double time = i - (Length - 1) / 2.0;
    const double angle = 2 * pi * i / (Length - 1);
    const double window = (alpha + 1) / 2 - std::cos(angle) / 2 - alpha / 2 * std::cos(2 * angle);
    sum += taps.emplace_back(window * std::sin(2 * pi * Cutoff * time) / time);
  }
  for (double& tap : taps) tap /= sum;
  return taps;
}

ExactSamples FilterAndHalve(const ExactSamples& input, const Taps& taps, double gain) {
  ExactSamples output(input.size() / 2);
  for (size_t i = 0; i < output.size(); ++i) {
    dsp::test::Exact sum = 0;
    for (size_t k = 0; k < taps.size() && k <= 2 * i; ++k) sum += taps[k] * input[2 * i - k];
    output[i] = gain * sum;
  }
  return output;
}

}  // namespace

ExactSamples ReferenceStream(const Samples& channel, int32_t ratio) {
  ExactSamples stream = dsp::test::Widen(channel);
  for (; ratio > 2; ratio /= 2) stream = FilterAndHalve(stream, {1, 7, 21, 35, 35, 21, 7, 1}, 1 / 128.0);
  return FilterAndHalve(stream, LowpassTaps(), sim::FullScale);
}

testing::AssertionResult Matches(const Samples& actual, const ExactSamples& expected) {
  const double error = dsp::test::RelativeError(actual, expected);
  if (error <= 1e-6) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual.size() << " of " << expected.size() << " samples, error " << error;
}

Rig::Rig(const sim::PluginExports& plugin) : exports(plugin), host(plugin) { Script({}); }

Rig::~Rig() { driver.Follow({}); }

void Rig::Script(sim::DriverScript script) {
  runLengths_ = script.samplesPerCall;
  script.onCall = [this, onCall = script.onCall](const std::string& call) {
    calls.push_back(call);
    onCall(call);
  };
  driver.Follow(script);
}

Calls Rig::TakeCalls() { return std::exchange(calls, {}); }

void Rig::Feed(const Channels& channels) {
  const auto runLength = [&](size_t channel) -> size_t { return std::max(runLengths_[channel], 0); };
  size_t blockSize = 0;
  for (size_t channel = 0; channel < channels.size(); ++channel) blockSize += runLength(channel);

  const dsp::test::GuardedArray<dsp::ComplexF32> block(blockSize, /*placement=*/4);
  for (size_t run = 0; run < channels[0].size() / runLength(0); ++run) {
    dsp::ComplexF32* next = block.data();
    for (size_t channel = 0; channel < channels.size(); ++channel) {
      next = std::copy_n(channels[channel].data() + run * runLength(channel), runLength(channel), next);
    }
    driver.Send(block.data());
  }
}

void Rig::StartAndStopUnderFire(int32_t rounds) {
  constexpr int32_t RunLength = 20000;
  Script({.samplesPerCall = {RunLength, RunLength}});
  const Samples block = RandomSamples(2 * RunLength, 1);

  std::atomic<bool> stopped = true;
  std::atomic<int32_t> hostBlocks = 0;
  host.onBlock = [&] {
    EXPECT_FALSE(stopped) << "the host was called after StopRx";
    ++hostBlocks;
  };

  const auto keepCalling = [&](const std::stop_token& end) {
    for (; !end.stop_requested(); std::this_thread::yield()) driver.Send(block.data());
  };
  const std::jthread callers[] = {std::jthread(keepCalling), std::jthread(keepCalling)};

  for (int32_t round = 0; round < rounds; ++round) {
    hostBlocks = 0;
    stopped = false;
    ASSERT_EQ(host.Start(1 + round % 2, round % 3), Started);
    while (hostBlocks < round % 5) std::this_thread::yield();
    host.Stop();
    stopped = true;
  }
}

}  // namespace plugin::test
