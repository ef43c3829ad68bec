#include "sim/driver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>

#include "plugin/platform.h"
#include "sim/tone_player.h"

namespace sim {
namespace {

using Callback = void(int32_t, int32_t, int32_t, const dsp::ComplexF32*);

class ScriptedDriver final : public Driver {
 public:
  void Follow(const DriverScript& script) override {
    StopPlaying();
    script_ = script;
  }

  void Send(const dsp::ComplexF32* block) override {
    if (Callback* callback = callback_) callback(-1, -1, -1, block);
  }

  int32_t WaitUntilPlayed() override {
    if (thread_.joinable()) thread_.join();
    return blocksPlayed_;
  }

  const DriverScript& Script() const { return script_; }
  void Register(Callback* callback) { callback_ = callback; }

  void StartPlaying() {
    blocksPlayed_ = 0;
    stopping_ = false;
    if (script_.blocksToPlay > 0) thread_ = std::thread([this] { Play(); });
  }

  void StopPlaying() {
    stopping_ = true;
    WaitUntilPlayed();
  }

 private:
  void Play() {
    std::vector<TonePlayer> players(script_.tones.begin(), script_.tones.begin() + script_.channelCount);
    const std::chrono::duration<double> blockTime(static_cast<double>(script_.samplesPerCall[0]) / ChannelRate);
    const auto start = std::chrono::steady_clock::now();
    std::vector<dsp::ComplexF32> block;
    for (; blocksPlayed_ < script_.blocksToPlay && !stopping_; ++blocksPlayed_) {
      block.clear();
      for (size_t channel = 0; channel < players.size(); ++channel) {
        players[channel].Append(script_.samplesPerCall[channel], block);
      }
      if (script_.realTime) std::this_thread::sleep_until(start + (blocksPlayed_ + 1.0) * blockTime);
      Send(block.data());
    }
  }

  DriverScript script_;
  std::atomic<Callback*> callback_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
  int32_t blocksPlayed_ = 0;
};

ScriptedDriver driver;

template <class... Arguments>
void Report(const char* entryPoint, Arguments... arguments) {
  std::ostringstream call;
  call.precision(17);
  call << entryPoint << '(';
  [[maybe_unused]] const char* separator = "";
  ((call << separator << arguments, separator = ", "), ...);
  call << ')';
  driver.Script().onCall(call.str());
}

uint32_t WithRubbish(uint8_t answer) { return 0xA5C3E100 | answer; }

// Uses every byte of a text buffer, so that one that is too short shows.
void FillText(char* text, size_t bytes) {
  std::memset(text, 'x', bytes - 1);
  text[bytes - 1] = '\0';
}

}  // namespace

extern "C" {

Driver* GetSimulatedDriver() { return &driver; }

uint32_t PLUGIN_STDCALL InitHW(char* name, char* model, int32_t* type) {
  Report("InitHW");
  FillText(name, 16);
  FillText(model, 16);
  *type = -1;
  return WithRubbish(driver.Script().initAnswer);
}

uint32_t PLUGIN_STDCALL OpenHW() {
  Report("OpenHW");
  return WithRubbish(driver.Script().openAnswer);
}

int32_t PLUGIN_STDCALL GetHwConfNum() {
  Report("GetHwConfNum");
  return 0;
}

void PLUGIN_STDCALL GetHwConfInfo(int32_t configuration, int32_t* channelCount, int32_t* details,
                                  int32_t* samplesPerCall, char* description) {
  Report("GetHwConfInfo", configuration, details[0], details[1], details[2], details[3], +description[512]);
  *channelCount = driver.Script().channelCount;
  std::fill_n(details, Channels, -1);
  std::ranges::copy(driver.Script().samplesPerCall, samplesPerCall);
  FillText(description, 512);
}

uint32_t PLUGIN_STDCALL SetHwConf(int32_t configuration) {
  Report("SetHwConf", configuration);
  return WithRubbish(driver.Script().configureAnswer);
}

uint32_t PLUGIN_STDCALL StartHW(const double* frequenciesHz) {
  Report("StartHW", frequenciesHz[0], frequenciesHz[1], frequenciesHz[2], frequenciesHz[3]);
  driver.StartPlaying();
  return WithRubbish(driver.Script().startAnswer);
}

void PLUGIN_STDCALL StopHW() {
  Report("StopHW");
  driver.StopPlaying();
}

void PLUGIN_STDCALL CloseHW() { Report("CloseHW"); }

void PLUGIN_STDCALL SetHWLO(int32_t receiver, double frequencyHz) { Report("SetHWLO", receiver, frequencyHz); }

void PLUGIN_STDCALL SetCallbackNoGui(Callback* callback) {
  driver.Register(callback);
  Report("SetCallbackNoGui");
}

uint32_t PLUGIN_STDCALL Cmd_ExtIO(int32_t command, void* value, int32_t* length) {  // NOLINT(*-identifier-naming)
  const int32_t valueBytes = command == 3 || command == 11 ? 4 : 1;
  uint32_t number = 0;
  std::memcpy(&number, value, valueBytes);
  Report("Cmd_ExtIO", command, number, *length);
  std::memset(value, 0xFF, valueBytes);
  *length = valueBytes;
  const auto& answers = driver.Script().commandAnswers;
  const auto answer = answers.find(command);
  return WithRubbish(answer == answers.end() ? 1 : answer->second);
}

void PLUGIN_STDCALL GetHwConf() { Report("GetHwConf"); }

void PLUGIN_STDCALL GetHWSR() { Report("GetHWSR"); }

#ifndef SIM_INCOMPLETE_DRIVER
void PLUGIN_STDCALL GetHWLO() { Report("GetHWLO"); }
#endif
}

}  // namespace sim
