// The plug-in lives in a stranger's process, on the stranger's stack and under the stranger's control words.
#include <limits>
#include <set>

#include "dsp/core/fp_control.h"
#include "tests/plugin/rig.h"

namespace plugin::test {
namespace {

using Dll = Rig;
using ControlWords = std::pair<uint32_t, uint32_t>;  // the x87 unit's, and MXCSR

ControlWords CurrentWords() { return {dsp::GetX87Control(), dsp::GetMxcsr()}; }

void LoadWords(ControlWords words) {
  dsp::GetX87StatusAndClear();
  dsp::LoadX87Control(words.first);
  dsp::LoadMxcsr(words.second);
}

// Runs `call` with the stack pointer `bytes` below a 16-byte boundary, which only 32-bit Windows allows.
template <class Call>
void OnShiftedStack([[maybe_unused]] int32_t bytes, Call call) {
#ifdef _WIN32
  void (*thunk)(Call*) = [](Call* callee) { (*callee)(); };
  Call* argument = &call;
  asm volatile("mov %%esp, %%esi; and $-16, %%esp; sub %2, %%esp; push %1; call *%0; mov %%esi, %%esp"
               : "+a"(thunk), "+c"(argument), "+d"(bytes)
               :
               : "esi", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "memory", "cc");
#else
  call();
#endif
}

// Noise, and in each channel values that raise every exception there is.
Samples AwkwardBlock() {
  using Limits = std::numeric_limits<float>;
  Samples block = RandomSamples(2 * IntakeBlock, 1);
  block[1000] = {Limits::infinity(), -Limits::infinity()};
  block[IntakeBlock - 1] = {Limits::signaling_NaN(), Limits::quiet_NaN()};
  block[IntakeBlock + 1000] = {Limits::max(), Limits::max()};
  std::fill(block.end() - 4000, block.end(), dsp::ComplexF32{Limits::min() / 3, Limits::min()});
  return block;
}

TEST_F(Dll, GivesTheSameBitsOnAnyStackAndUnderAnyControlWords) {
  constexpr ControlWords Defaults = {0x037F, 0x1F80};
  constexpr ControlWords Cases[] = {
      Defaults,
      {0x1272, 0x1900},  // double precision; invalid, zero-divide and overflow trap
      {0x0C40, 0x6000},  // single precision, rounding toward zero; everything traps
      {0x0B7F, 0xDFE1},  // rounding up, denormals flushed, and flags that must stay set
  };
  const Samples block = AwkwardBlock();
  std::set<ControlWords> wordsSeen;
  Script({.samplesPerCall = {IntakeBlock, IntakeBlock}, .onCall = [&](auto&) { wordsSeen.insert(CurrentWords()); }});
  host.onBlock = [&] { wordsSeen.insert(CurrentWords()); };

  int32_t stackShift = 0;
  for (ControlWords words : Cases) {
    RxSettings settings = host.Settings(2, 0);
    SdrInfo info;
    wordsSeen.clear();
    LoadWords(words);
    OnShiftedStack(stackShift, [&] { exports.getSdrInfo(&info); });
    OnShiftedStack(stackShift, [&] { exports.startRx(&settings); });
    OnShiftedStack(stackShift, [&] { exports.setRxFrequency(0, 0); });
    OnShiftedStack(stackShift, [&] { driver.Send(block.data()); });
    OnShiftedStack(stackShift, [&] { exports.stopRx(); });
    wordsSeen.insert(CurrentWords());
    const dsp::FpControl x87Flags = dsp::GetFpStatus();
    LoadWords(Defaults);
    EXPECT_EQ(wordsSeen, std::set{words});
    EXPECT_EQ(x87Flags, 0u);
    stackShift += 4;
  }

  constexpr size_t Outputs = IntakeBlock / 8;
  for (int32_t receiver : {0, 1}) {
    const Samples& received = host.Received(receiver);
    ASSERT_EQ(received.size(), std::size(Cases) * Outputs);
    Samples firstRepeated;
    for (size_t i = 0; i < received.size(); ++i) firstRepeated.push_back(received[i % Outputs]);
    EXPECT_TRUE(dsp::test::SameBits(received, firstRepeated));
  }
}

}  // namespace
}  // namespace plugin::test
