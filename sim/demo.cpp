// Streams tones from the simulated driver through the plug-in, at each rate, and measures what the host receives.
//
// Receiver 0 is given a tone near the centre of its band and receiver 1 a tone at the edge. Each also gets a comb of
// equally strong tones from outside the band, which would fold to just beside its own if the filters let them.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "sim/host.h"

namespace sim {
namespace {

using Signal = std::vector<std::complex<double>>;

constexpr int32_t Receivers = 2;
constexpr int32_t RunLength = 8192;  // does not divide the plug-in's intake block, so a gap would show
constexpr int32_t Runs = 72;         // about a second and a half

// Every tone has a whole number of cycles in this many outputs, so none leaks into the measurement of another.
constexpr int32_t WindowSize = 4800;
constexpr int32_t CentreToneCycles = 100;
constexpr int32_t EdgeToneCycles = -WindowSize * 2 / 5;
constexpr int32_t CombTones = 16;
constexpr double Amplitude = 0.05;

constexpr double FrequencyToleranceHz = 0.01;
constexpr double LevelToleranceDb = 0.01;
constexpr double LeastRejectionDb = 70;

double Decibels(double gain) { return 20 * std::log10(gain); }

// The wanted tone, and then the comb. Its teeth take turns among the bands that fold onto the output.
std::vector<Tone> TonesFor(int32_t receiver, int32_t rate) {
  const int32_t cycleHz = rate / WindowSize;
  const int32_t wantedHz = (receiver == 0 ? CentreToneCycles : EdgeToneCycles) * cycleHz;
  const int32_t foreignBands = ChannelRate / rate - 1;
  std::vector<Tone> tones = {{wantedHz, Amplitude}};
  for (int32_t tooth = 0; tooth < CombTones; ++tooth) {
    const int32_t frequencyHz = wantedHz + (1 + tooth) * cycleHz + (1 + tooth % foreignBands) * rate;
    tones.push_back({frequencyHz < ChannelRate / 2 ? frequencyHz : frequencyHz - ChannelRate, Amplitude});
  }
  return tones;
}

// Within the band the last stage is flat, and each binomial stage before it has the gain cos⁷(π·f / its input rate).
double ExpectedLevelDb(int32_t frequencyHz, int32_t rate) {
  double gain = 1;
  for (int32_t stageRate = ChannelRate; stageRate > 2 * rate; stageRate /= 2) {
    gain *= std::pow(std::cos(std::numbers::pi * frequencyHz / stageRate), 7);
  }
  return Decibels(gain);
}

// The end of a stream, on the scale on which a tone that lost nothing has the amplitude 1.
Signal LastWindow(const std::vector<dsp::ComplexF32>& stream) {
  Signal window;
  for (size_t i = stream.size() - std::min<size_t>(stream.size(), WindowSize); i < stream.size(); ++i) {
    window.push_back(std::complex<double>(stream[i].re, stream[i].im) / (Amplitude * FullScale));
  }
  return window;
}

// The frequency of the one strong tone, from its mean turn between samples.
double FrequencyHz(const Signal& window, int32_t rate) {
  std::complex<double> turn = 0;
  for (size_t i = 0; i < window.size(); ++i) turn += window[(i + 1) % window.size()] * std::conj(window[i]);
  return std::arg(turn) / (2 * std::numbers::pi) * rate;
}

// The level of what was sent at `frequencyHz`, wherever it has folded to.
double LevelDb(const Signal& window, int32_t frequencyHz, int32_t rate) {
  const std::complex<double> step = std::polar(1.0, 2 * std::numbers::pi * frequencyHz / rate);
  std::complex<double> sum = 0;
  for (std::complex<double> sample : window) sum = sum * step + sample;
  return Decibels(std::abs(sum) / WindowSize);
}

// Prints a row of the table, and returns whether its measurements are right.
bool Measure(int32_t receiver, int32_t rate, int32_t sent, const std::vector<dsp::ComplexF32>& stream) {
  const std::vector<Tone> tones = TonesFor(receiver, rate);
  const Signal window = LastWindow(stream);
  const auto levelDbOf = [&](const Tone& tone) { return LevelDb(window, tone.frequencyHz, rate); };
  const Tone& wanted = tones.front();
  const Tone& loudestAlias = *std::ranges::max_element(tones.begin() + 1, tones.end(), {}, levelDbOf);

  const auto received = static_cast<int32_t>(stream.size());
  const double frequencyHz = FrequencyHz(window, rate);
  const double levelDb = levelDbOf(wanted);
  const double rejectionDb = -levelDbOf(loudestAlias);
  const bool right = received * (ChannelRate / rate) == sent &&
                     std::abs(frequencyHz - wanted.frequencyHz) < FrequencyToleranceHz &&
                     std::abs(levelDb - ExpectedLevelDb(wanted.frequencyHz, rate)) < LevelToleranceDb &&
                     rejectionDb > LeastRejectionDb;
  std::printf("%7d %9d %8d %9d %11.2f %9.2f %13.1f %8d  %s\n", rate, receiver, sent, received, frequencyHz, levelDb,
              rejectionDb, loudestAlias.frequencyHz, right ? "ok" : "WRONG");
  return right;
}

bool Stream(Host& host, Driver& driver, int32_t rateIndex, int32_t rate) {
  driver.Follow({.samplesPerCall = {RunLength, RunLength},
                 .blocksToPlay = Runs,
                 .tones = {TonesFor(0, rate), TonesFor(1, rate)},
                 .realTime = true});
  if ((host.Start(Receivers, rateIndex) & plugin::NotStarted) != 0) {
    std::printf("%7d  did not start\n", rate);
    return false;
  }
  const int32_t sent = driver.WaitUntilPlayed() * RunLength;
  host.Stop();

  bool right = true;
  for (int32_t receiver = 0; receiver < Receivers; ++receiver) {
    right &= Measure(receiver, rate, sent, host.Received(receiver));
  }
  return right;
}

bool RunDemo() {
  Driver& driver = LoadDriver();
  const PluginExports exports = LoadPlugin();
  Host host(exports);
  plugin::SdrInfo info;
  exports.getSdrInfo(&info);

  std::printf("%s, fed by a simulated driver at %d samples per second\n\n", info.name, ChannelRate);
  std::printf("%7s %9s %8s %9s %11s %9s %13s %8s\n", "rate", "receiver", "sent", "received", "tone Hz", "level dB",
              "rejection dB", "at Hz");
  bool right = true;
  for (int32_t i = 0; i < plugin::OutputRateCount; ++i) right &= Stream(host, driver, i, std::lround(info.rates[i]));
  std::printf("\nLevels are relative to what was sent. The rejection is the least of %d out-of-band tones.\n",
              CombTones);
  return right;
}

}  // namespace
}  // namespace sim

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  return sim::RunDemo() ? EXIT_SUCCESS : EXIT_FAILURE;
}
