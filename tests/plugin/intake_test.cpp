// Block layouts and settings out of the ordinary.
#include "tests/plugin/linked_plugin.h"
#include "tests/support/allocation_watch.h"

namespace plugin::test {
namespace {

constexpr int32_t Capacity = 393216;

class Intake : public LinkedPlugin {
 protected:
  void Start(int32_t channelCount, RunLengths runLengths, int32_t receiverCount = 2, uint32_t rateIndex = 0) {
    Script({.channelCount = channelCount, .samplesPerCall = runLengths});
    ASSERT_EQ(host.Start(receiverCount, rateIndex), Started);
  }

  const Samples noise = RandomSamples(2 * IntakeBlock, 1);
};

TEST_F(Intake, TakesTheRateFromTheLowByteOfItsIndex) {
  for (auto [rateIndex, ratio] : {std::pair{0x102, 2}, {0x7F000001, 4}, {3, 8}, {0xFF, 8}}) {
    Start(1, {IntakeBlock}, 1, rateIndex);
    Feed({noise});
    EXPECT_TRUE(Matches(host.Received(0), ReferenceStream(noise, ratio))) << rateIndex;
  }
}

TEST_F(Intake, KeepsTheSecondChannelInStepWithTheFirst) {
  // With runs of 8192 in channel 0, the second call and the third deliver.
  constexpr int32_t RunLength = 8192;
  const Samples second = RandomSamples(3 * 10000, 2);
  for (int32_t secondRun : {10000, 7000, 100}) {
    Start(2, {RunLength, secondRun});
    Feed({noise, second});

    Samples levelled(second.begin(), second.begin() + 2 * secondRun);
    levelled.resize(2 * RunLength);
    levelled.insert(levelled.end(), second.begin() + 2 * secondRun, second.begin() + 3 * secondRun);
    levelled.resize(3 * RunLength);
    EXPECT_TRUE(Matches(host.Received(1), ReferenceStream(levelled, 8))) << secondRun;
  }
}

TEST_F(Intake, NeverPassesOnTheSamplesOfAnEarlierReception) {
  struct Case {
    int32_t channelCount, secondRun, receiverCount;
  };
  for (Case c : {Case{1, 4096, 2}, {2, 0, 2}, {2, -4096, 2}, {1, 4096, 1}}) {
    Start(2, {4096, 4096});
    Feed({noise, noise});
    host.Stop();
    Start(c.channelCount, {4096, c.secondRun}, c.receiverCount);
    Feed({noise});
    EXPECT_TRUE(Matches(host.Received(1), ExactSamples(noise.size() / 8)));
  }
}

TEST_F(Intake, DeliversNothingWithoutAReceiverOrAFirstChannel) {
  struct Case {
    int32_t channelCount, firstRun, receiverCount;
  };
  host.onBlock = [] { ADD_FAILURE() << "the host was called"; };
  for (Case c :
       {Case{1, IntakeBlock, 0}, {1, IntakeBlock, -1}, {0, IntakeBlock, 2}, {-1, IntakeBlock, 2}, {2, -1, 2}}) {
    Start(c.channelCount, {c.firstRun, 2 * IntakeBlock}, c.receiverCount);
    for (int32_t sent = 0; sent < 2 * Capacity; sent += 2 * IntakeBlock) driver.Send(noise.data());
  }
}

TEST_F(Intake, ReadsFourChannelsAtMostAndAllocatesNothing) {
  const dsp::test::AllocationWatch watch;
  const Samples second = RandomSamples(noise.size(), 2);
  Start(INT32_MAX, {1024, 1024, 7, 500});
  const int requests = watch.Requests();
  Feed({noise, second, noise, noise});
  EXPECT_EQ(watch.Requests(), requests);
  host.Stop();
  EXPECT_TRUE(Matches(host.Received(1), ReferenceStream(second, 8)));
}

TEST_F(Intake, CutsOffWhatOverfillsABufferAndStillFindsTheNextRun) {
  constexpr int32_t RunLength = Capacity + IntakeBlock + 1;
  Start(2, {RunLength, IntakeBlock});
  Feed({Samples(RunLength, {1, 1}), noise});
  ASSERT_EQ(host.Received(1).size(), Capacity / 8);
  const Samples firstBlock(host.Received(1).begin(), host.Received(1).begin() + IntakeBlock / 8);
  EXPECT_TRUE(Matches(firstBlock, ReferenceStream({noise.begin(), noise.begin() + IntakeBlock}, 8)));
}

// No block is longer than 2 GiB, so a run that would start further in, 2^28 samples or more, belongs to an absent
// channel, which is made up with zeros. Counted in bytes, the second case would read 4 GiB past its block.
TEST_F(Intake, DoesNotFollowRunLengthsBeyondTheAddressSpace) {
  const Samples block = RandomSamples(IntakeBlock + Capacity, 3);
  const auto part = [&](int32_t start, int32_t count) {
    return Samples(block.begin() + start, block.begin() + start + count);
  };
  struct Case {
    RunLengths runLengths;
    Samples first, second;
  };
  const Case cases[] = {
      {{IntakeBlock, INT32_MAX, INT32_MAX, INT32_MAX}, part(0, IntakeBlock), part(IntakeBlock, IntakeBlock)},
      {{1 << 29, IntakeBlock}, part(0, Capacity), Samples(Capacity)},
  };
  for (const Case& c : cases) {
    Start(4, c.runLengths);
    driver.Send(block.data());
    EXPECT_TRUE(Matches(host.Received(0), ReferenceStream(c.first, 8))) << c.runLengths[0];
    EXPECT_TRUE(Matches(host.Received(1), ReferenceStream(c.second, 8))) << c.runLengths[0];
  }
}

}  // namespace
}  // namespace plugin::test
