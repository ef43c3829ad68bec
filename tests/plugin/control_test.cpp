// Starting and stopping: what the driver's answers change, and what a failure leaves behind.
#include <algorithm>
#include <map>

#include "plugin/driver_binding.h"
#include "tests/plugin/linked_plugin.h"
#include "tests/support/allocation_watch.h"

namespace plugin::test {
namespace {

using dsp::test::AllocationWatch;
using Control = LinkedPlugin;

constexpr int BlocksPerChain = 4;  // the record and three stages

TEST_F(Control, BindingStopsAtTheFirstMissingEntryPoint) {
  const Calls names = {"InitHW",    "OpenHW",  "GetHwConfNum",     "GetHwConfInfo", "SetHwConf",
                       "GetHwConf", "StartHW", "StopHW",           "CloseHW",       "GetHWSR",
                       "SetHWLO",   "GetHWLO", "SetCallbackNoGui", "Cmd_ExtIO"};
  DriverBinding binding;
  for (int32_t i = 0; i < std::ssize(names); ++i) {
    // The reset brings back the entry point that the previous round removed, so each round starts
    // from a complete binding, which the failed one must then undo.
    platform = {};
    ASSERT_EQ(BindDriver(binding), 0);
    platform.missingEntryPoint = names[i];
    platform.lookups.clear();
    // -1 is kept for a driver that is absent, so the first name gives -2 and the last, with i =
    // 13, gives -15.
    EXPECT_EQ(BindDriver(binding), -2 - i);
    EXPECT_EQ(platform.lookups, Calls(names.begin(), names.begin() + i + 1));
    EXPECT_FALSE(binding.IsBound());
  }
  platform.hasDriver = false;
  EXPECT_EQ(BindDriver(binding), -1);
}

// Commands 3, 7 and 6 are sent on every start too, but only the answers of command 48 and of StartHW count.
TEST_F(Control, StartAnswersWithTheDriversReplies) {
  struct Case {
    std::map<int32_t, uint8_t> commandAnswers;
    uint8_t startAnswer;
    int32_t status;
  };
  // The status is command 48's answer, which is 1 unless scripted, with 0x10 added when StartHW
  // answers 0. Both together make 0x11, and a refused command 48 leaves 0x10.
  const Case cases[] = {
      // Nothing refused, then each command refused alone, with StartHW answering true
      {{}, 1, 0x01},
      {{{3, 0}}, 1, 0x01},
      {{{7, 0}}, 1, 0x01},
      {{{6, 0}}, 1, 0x01},
      {{{48, 0}}, 1, 0x00},
      // and false.
      {{}, 0, 0x11},
      {{{3, 0}}, 0, 0x11},
      {{{7, 0}}, 0, 0x11},
      {{{6, 0}}, 0, 0x11},
      {{{48, 0}}, 0, 0x10},
      // Any answer but 0 starts the hardware, and command 48's is passed on whole.
      {{{48, 0x82}}, 0x80, 0x82},
  };
  for (const Case& c : cases) {
    // InitHW and OpenHW are scripted to answer 0 as well, which must not alter the status.
    Script({.initAnswer = 0, .openAnswer = 0, .startAnswer = c.startAnswer, .commandAnswers = c.commandAnswers});
    EXPECT_EQ(host.Start(1, 0), c.status) << testing::PrintToString(c.commandAnswers) << ", StartHW " << +c.startAnswer;
    host.Stop();
  }
}

TEST_F(Control, OnlyAnAnswerOfOneCountsAsOpen) {
  for (uint8_t answer : {0, 1, 2}) {
    Script({.openAnswer = answer});
    host.Start(1, 0);
    host.Stop();
    // Calls 0 to 2 are SetCallbackNoGui, InitHW and OpenHW, so call 3 shows what was made of
    // OpenHW's answer. An answer of 2 is treated like 0.
    EXPECT_EQ(TakeCalls().at(3), answer == 1 ? "Cmd_ExtIO(11, 0, 0)" : "Cmd_ExtIO(3, 0, 0)");
  }
}

TEST_F(Control, WaitsAfterAnAcceptedConfigurationAndAfterClosing) {
  Calls waits;
  // Each wait is noted with the driver call that came just before it, which ties its place in the
  // sequence to its length.
  platform.onSleep = [&](int32_t milliseconds) { waits.push_back(calls.back() + " " + std::to_string(milliseconds)); };
  for (uint8_t answer : {0, 2}) {
    Script({.configureAnswer = answer});
    host.Start(1, 0);
    host.Stop();
  }
  EXPECT_EQ(waits, (Calls{"CloseHW() 500", "SetHwConf(6) 500", "CloseHW() 500"}));
}

TEST_F(Control, LowersTheReceiverCountInTheHostsRecord) {
  const AllocationWatch watch;
  for (int32_t count : {INT32_MIN, 0, 1, 2, 3, INT32_MAX}) {
    RxSettings settings = host.Settings(count, 2);
    EXPECT_EQ(StartRx(&settings), Started);
    // A count below 2 stays as it is, even a negative one, which then builds no chains. A count of
    // 3 becomes 2 and leaves 2 * 4 = 8 blocks.
    EXPECT_EQ(settings.receiverCount, std::min(count, 2));
    EXPECT_EQ(watch.LiveBlocks(), std::clamp(count, 0, 2) * BlocksPerChain);
    StopRx();
  }
}

TEST_F(Control, AStartThatFailsLeavesNothingAndCallsNobody) {
  const auto expectRefusal = [&](RxSettings* settings, int refusedAllocation = AllocationWatch::RefuseNone) {
    const AllocationWatch watch(refusedAllocation);
    EXPECT_EQ(StartRx(settings), Refused);
    EXPECT_EQ(watch.LiveBlocks(), 0);
    SetRxFrequency(7050000, 0);
    StopRx();
    EXPECT_EQ(TakeCalls(), Calls{});
  };
  RxSettings settings = host.Settings(2, 0);
  RxSettings withoutCallback = settings;
  withoutCallback.callback = nullptr;
  expectRefusal(nullptr);
  expectRefusal(&withoutCallback);

  // A chain asks for its record, twice for each stage, and once for the design.
  constexpr int Allocations = 2 * (1 + 3 * 2 + 1);
  for (int allocation = 0; allocation < Allocations; ++allocation) expectRefusal(&settings, allocation);

  // A good start after all those failures shows that they left nothing in the way. Its calls are
  // cleared so that the next refusal is judged by its own. The driver must be looked up anew after
  // it, or the two refusals below would not occur.
  EXPECT_EQ(StartRx(&settings), Started);
  StopRx();
  calls.clear();
  platform.missingEntryPoint = "Cmd_ExtIO";
  expectRefusal(&settings);
  platform.hasDriver = false;
  expectRefusal(&settings);
}

TEST_F(Control, ASecondStartEndsTheFirstReceptionAndASecondStopReleasesNothing) {
  const AllocationWatch watch;
  host.Start(2, 0);
  Calls expected = TakeCalls();
  // The second start must stop and close the hardware before it repeats the whole opening
  // sequence.
  expected.insert(expected.begin(), {"StopHW()", "CloseHW()"});

  EXPECT_EQ(host.Start(1, 0), Started);
  EXPECT_EQ(TakeCalls(), expected);
  EXPECT_EQ(watch.LiveBlocks(), BlocksPerChain);

  host.Stop();
  // A repeated stop still calls the driver, so the pair of calls appears twice.
  host.Stop();
  EXPECT_EQ(TakeCalls(), (Calls{"StopHW()", "CloseHW()", "StopHW()", "CloseHW()"}));
}

}  // namespace
}  // namespace plugin::test
