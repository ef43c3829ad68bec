// A stand-in for the receiver's driver: a library with the same file name and entry points, and one more through which
// the program that loaded it sets its behaviour and watches its calls. It must never be copied over a real driver.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dsp/core/types.h"

namespace sim {

inline constexpr int32_t ChannelRate = 384000;
inline constexpr int32_t Channels = 4;

/// amplitude·e^(2πi·frequency·t), which starts with the reception.
struct Tone {
  int32_t frequencyHz;
  double amplitude;
};

struct DriverScript {
  // The low bytes of the answers. Their other bytes are rubbish.
  uint8_t initAnswer = 1;
  uint8_t openAnswer = 1;
  uint8_t configureAnswer = 0;
  uint8_t startAnswer = 1;
  /// The answer to each command of Cmd_ExtIO. A command that is not listed is answered with 1.
  std::map<int32_t, uint8_t> commandAnswers = {};

  // The layout of a sample block, as it is reported.
  int32_t channelCount = 2;
  std::array<int32_t, Channels> samplesPerCall = {4096, 4096};

  /// How many blocks of `tones` the driver's thread plays after StartHW. StopHW ends that thread and waits for it.
  int32_t blocksToPlay = 0;
  std::array<std::vector<Tone>, Channels> tones = {};
  /// Whether each block waits until it is due. One that is late is sent all the same, so nothing is ever lost.
  bool realTime = false;

  /// Runs within every entry point, and is given the call as text: "SetHWLO(1, 7050000)".
  std::function<void(const std::string& call)> onCall = [](const std::string&) {};
};

class Driver {
 public:
  /// Ends any playing, and takes a new script.
  virtual void Follow(const DriverScript& script) = 0;

  /// Calls the registered callback, if there is one, on this thread and whatever the state of the hardware.
  virtual void Send(const dsp::ComplexF32* block) = 0;

  /// Waits for the driver's thread to play its last block, and returns how many it has sent.
  virtual int32_t WaitUntilPlayed() = 0;

 protected:
  ~Driver() = default;
};

/// The entry point that a real driver lacks.
extern "C" Driver* GetSimulatedDriver();

}  // namespace sim
