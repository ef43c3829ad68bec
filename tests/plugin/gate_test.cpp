// The driver's callback against the host's starts and stops, at every moment at which they can meet.
#include <future>
#include <thread>

#include "tests/plugin/linked_plugin.h"
#include "tests/support/allocation_watch.h"

namespace plugin::test {
namespace {

using dsp::test::AllocationWatch;

constexpr size_t HostBlock = 512;
constexpr int32_t RunLength = 2 * IntakeBlock;  // a callback that outlived a stop would go back into the chain

class Callback : public LinkedPlugin {
 protected:
  Callback() { Script({.channelCount = 1, .samplesPerCall = {RunLength}}); }

  /// Starts a reception, and leaves a callback on another thread, held inside the host.
  void StartAndHoldACallback() {
    host.onBlock = [this] {
      held_.set_value();
      released_.get_future().wait();
    };
    host.Start(1, 0);
    calls.clear();
    caller_ = std::thread([this] { driver.Send(block.data()); });
    held_.get_future().wait();
  }

  void LetTheCallbackFinish() {
    released_.set_value();
    caller_.join();
    host.onBlock = [] {};
  }

  const Samples block = RandomSamples(RunLength, 1);

 private:
  std::promise<void> held_;
  std::promise<void> released_;
  std::thread caller_;
};

TEST_F(Callback, CountsOnlyFromStartHwToStopRx) {
  Script({.channelCount = 1, .samplesPerCall = {RunLength}, .onCall = [&](auto&) { driver.Send(block.data()); }});
  for (int reception = 0; reception < 2; ++reception) {
    host.Start(1, 0);
    driver.Send(nullptr);
    host.Stop();
    driver.Send(block.data());
    EXPECT_TRUE(Matches(host.Received(0), ReferenceStream(block, 8)));
  }
}

TEST_F(Callback, IsSeenOffBeforeTheChainsAndTheHardwareGo) {
  const AllocationWatch watch;
  StartAndHoldACallback();
  driver.Send(block.data());  // a second one is turned away

  int waits = 0;
  platform.onSleep = [&](int32_t) {
    if (++waits != 3) return;
    EXPECT_GT(watch.LiveBlocks(), 0);
    EXPECT_EQ(calls, Calls{});
    LetTheCallbackFinish();
  };
  host.Stop();
  EXPECT_EQ(host.Received(0).size(), HostBlock);
}

TEST_F(Callback, ThatWaitsForTheStoppingThreadIsLeftItsChains) {
  const AllocationWatch watch;
  StartAndHoldACallback();
  const int liveBlocks = watch.LiveBlocks();
  host.Stop();
  RxSettings settings = host.Settings(1, 0);
  EXPECT_EQ(StartRx(&settings), Refused);
  EXPECT_EQ(calls, (Calls{"StopHW()", "CloseHW()"}));
  EXPECT_EQ(watch.LiveBlocks(), liveBlocks);

  LetTheCallbackFinish();
  EXPECT_EQ(host.Received(0).size(), HostBlock);
  EXPECT_EQ(host.Start(1, 0), Started);
  host.Stop();
}

TEST_F(Callback, MayItselfStopTheDeliveryButNotItsOwnThread) {
  const AllocationWatch watch;
  Script({.channelCount = 1, .samplesPerCall = {RunLength}, .blocksToPlay = 3});
  RxSettings settings = host.Settings(1, 0);
  host.onBlock = [&] {
    StopRx();
    EXPECT_EQ(StartRx(&settings), Refused);
    EXPECT_GT(watch.LiveBlocks(), 0);
  };
  platform.onSleep = [](int32_t) { ADD_FAILURE() << "the sample path waited"; };
  host.Start(1, 0);
  driver.WaitUntilPlayed();
  EXPECT_EQ(host.Received(0).size(), HostBlock);

  platform = {};
  calls.clear();
  host.Stop();
  EXPECT_EQ(calls, (Calls{"StopHW()", "CloseHW()"}));
}

TEST_F(Callback, SurvivesStartsAndStopsUnderFire) {
  platform.onSleep = [](int32_t milliseconds) {
    if (milliseconds < 500) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  };
  StartAndStopUnderFire(30);
}

}  // namespace
}  // namespace plugin::test
