#include "tests/plugin/linked_plugin.h"

#include <string_view>
#include <thread>

#include "plugin/state.h"

namespace plugin {

using test::platform;

void* OpenLibrary(const wchar_t* fileName) {
  return platform.hasDriver && std::wstring_view(fileName) == L"ExtIOmc_Zorvane_Miraloq.dll" ? &platform : nullptr;
}

void* FindEntryPoint(void* /*library*/, const char* name) {
  platform.lookups.emplace_back(name);
  return name == platform.missingEntryPoint ? nullptr : sim::LoadEntryPoint(sim::DriverPath, name);
}

void SleepMilliseconds(int32_t milliseconds) { platform.onSleep(milliseconds); }

uintptr_t CurrentThreadId() { return std::hash<std::thread::id>()(std::this_thread::get_id()); }

namespace test {

LinkedPlugin::LinkedPlugin() : Rig({GetSdrInfo, StartRx, StopRx, SetRxFrequency, SetCtrlBits, ReadPort}) {}

LinkedPlugin::~LinkedPlugin() {
  platform = {};
  driver.Follow({});
  StopRx();
  State.driverBinding = {};
}

}  // namespace test
}  // namespace plugin
