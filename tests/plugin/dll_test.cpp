/*
 * Runs the plug-in through its exported functions, between a host and a scripted driver that
 * records its calls. A reception is started, fed and stopped, and then either the recorded calls
 * or the samples in the host's buffers are compared with what is expected. Several tests repeat
 * the reception to show that nothing carries over from the one before.
 */
#include <atomic>
#include <thread>

#include "tests/plugin/rig.h"

namespace plugin::test {
namespace {

using Dll = Rig;

TEST_F(Dll, DescribesItselfWithoutTheDriver) {
  SdrInfo info = {};
  exports.getSdrInfo(nullptr);
  exports.getSdrInfo(&info);
  exports.setCtrlBits(-1);
  EXPECT_EQ(exports.readPort(1), 0);

  EXPECT_STREQ(info.name, "Zorvane Miraloq 1.0");
  EXPECT_EQ(info.receiverCount, 2);
  EXPECT_EQ(std::vector(info.rates, info.rates + 3), std::vector<float>({48000, 96000, 192000}));
  EXPECT_EQ(calls, Calls{});
}

TEST_F(Dll, CallsTheDriverInOrder) {
  for (int reception = 0; reception < 2; ++reception) {
    EXPECT_EQ(host.Start(2, 0), Started);
    EXPECT_EQ(TakeCalls(), (Calls{"SetCallbackNoGui()", "InitHW()", "OpenHW()", "Cmd_ExtIO(11, 0, 0)", "GetHwConfNum()",
                                  "GetHwConfInfo(6, 0, 0, 0, 0, 0)", "SetHwConf(6)", "Cmd_ExtIO(7, 0, 0)",
                                  "Cmd_ExtIO(6, 1, 0)", "Cmd_ExtIO(48, 0, 0)", "StartHW(0, 0, 0, 0)"}));

    exports.setRxFrequency(7050000, 1);
    exports.setRxFrequency(-INT32_MAX, 0);
    // Only receivers 0 and 1 exist, so these three must not reach the driver. The accepted calls
    // arrive with the receiver first and the frequency unchanged.
    for (int32_t receiver : {2, -1, INT32_MIN}) exports.setRxFrequency(14000000, receiver);
    host.Stop();
    EXPECT_EQ(TakeCalls(), (Calls{"SetHWLO(1, 7050000)", "SetHWLO(0, -2147483647)", "StopHW()", "CloseHW()"}));
  }
}

struct DllStream : Rig, testing::WithParamInterface<int32_t> {};
INSTANTIATE_TEST_SUITE_P(RateIndex, DllStream, testing::Values(0, 1, 2));

TEST_P(DllStream, MatchesTheReferenceWithNoSampleMissing) {
  constexpr int32_t Delivered = 4 * IntakeBlock;
  // Indices 0, 1 and 2 give ratios 8, 4 and 2, which fit one input rate: 48000 * 8 = 96000 * 4 =
  // 192000 * 2 = 384000.
  const int32_t ratio = 8 >> GetParam();
  // The fifth block is one sample short, so only four blocks may come out.
  const Channels channels = {RandomSamples(5 * IntakeBlock - 1, 1), RandomSamples(5 * IntakeBlock - 1, 2)};
  // Buffers other than the two receivers' keep these zeros as their expected content.
  std::vector<ExactSamples> expected(HostBufferCount, ExactSamples(Delivered / ratio));
  for (int receiver : {0, 1}) {
    expected[receiver] = ReferenceStream({channels[receiver].begin(), channels[receiver].begin() + Delivered}, ratio);
  }

  // Each of these leaves samples waiting, which the next reception must not see.
  for (int32_t runLength : {4096, 8192, 1001, 30000}) {
    Script({.samplesPerCall = {runLength, runLength}});
    ASSERT_EQ(host.Start(2, GetParam()), Started);
    Feed(channels);
    host.Stop();
    for (int32_t buffer = 0; buffer < HostBufferCount; ++buffer) {
      EXPECT_TRUE(Matches(host.Received(buffer), expected[buffer])) << "runs of " << runLength << ", buffer " << buffer;
    }
  }
}

TEST_F(Dll, StopsADriverThatWaitsForItsThread) {
  Script({.blocksToPlay = INT32_MAX});
  // It is set during the stream and polled here, so it must be atomic. Waiting for it ensures that
  // the stop meets a running stream.
  std::atomic<bool> flowing = false;
  host.onBlock = [&] { flowing = true; };
  ASSERT_EQ(host.Start(2, 2), Started);
  while (!flowing) std::this_thread::yield();
  host.Stop();
  EXPECT_EQ(calls.back(), "CloseHW()");
}

TEST_F(Dll, StartsAndStopsUnderFire) { StartAndStopUnderFire(5); }

}  // namespace
}  // namespace plugin::test
