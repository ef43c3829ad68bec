#pragma once

#include <complex>
#include <numbers>
#include <numeric>
#include <vector>

#include "sim/driver.h"

namespace sim {

/// One channel's sum of tones, without end. A period of it is computed once, so the phases never drift.
class TonePlayer {
 public:
  explicit TonePlayer(const std::vector<Tone>& tones) {
    int32_t fundamentalHz = ChannelRate;
    for (const Tone& tone : tones) fundamentalHz = std::gcd(fundamentalHz, tone.frequencyHz);

    std::vector<std::complex<double>> sum(ChannelRate / fundamentalHz);
    for (const Tone& tone : tones) {
      const std::complex<double> step = std::polar(1.0, 2 * std::numbers::pi * tone.frequencyHz / ChannelRate);
      std::complex<double> phasor = tone.amplitude;
      for (std::complex<double>& sample : sum) {
        sample += phasor;
        phasor *= step;
      }
    }
    for (std::complex<double> sample : sum) {
      period_.push_back({static_cast<float>(sample.real()), static_cast<float>(sample.imag())});
    }
  }

  void Append(int32_t count, std::vector<dsp::ComplexF32>& block) {
    for (int32_t i = 0; i < count; ++i) {
      block.push_back(period_[position_]);
      if (++position_ == period_.size()) position_ = 0;
    }
  }

 private:
  std::vector<dsp::ComplexF32> period_;
  size_t position_ = 0;
};

}  // namespace sim
