// The plug-in's code linked into the test program, on a platform that the test controls.
#pragma once

#include <functional>

#include "tests/plugin/rig.h"

namespace plugin::test {

struct FakePlatform {
  bool hasDriver = true;
  std::string missingEntryPoint;
  Calls lookups;
  /// Runs in place of every wait.
  std::function<void(int32_t milliseconds)> onSleep = [](int32_t) {};
};

inline FakePlatform platform;

/// Every test starts on a plug-in that has just been loaded.
class LinkedPlugin : public Rig {
 protected:
  LinkedPlugin();
  ~LinkedPlugin() override;
};

}  // namespace plugin::test
