/*
 * Starts the plug-in without a driver and then with an incomplete one, and expects a refusal each
 * time and no driver call, even from stops and a frequency change.
 */
#include "tests/plugin/rig.h"

namespace plugin::test {
namespace {

TEST(Dll, DoesNotStartWithoutAWholeDriver) {
  const sim::PluginExports exports = sim::LoadPlugin();
  sim::Host host(exports);
  const auto tryEverything = [&] {
    host.Stop();
    EXPECT_EQ(host.Start(2, 0), Refused);
    exports.setRxFrequency(7050000, 0);
    host.Stop();
  };
  tryEverything();

  sim::Driver& driver = sim::LoadDriver(sim::IncompleteDriverPath);
  driver.Follow({.onCall = [](const std::string& call) { ADD_FAILURE() << call << " was called"; }});
  tryEverything();
}

}  // namespace
}  // namespace plugin::test
