#include "sim/libraries.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace sim {
namespace {

#ifdef _WIN32
constexpr char PluginPath[] = "Zorvane_Miraloq_Talvexa.DLL";

void* TryLoadEntryPoint(const char* path, const char* name) {
  wchar_t program[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  const HMODULE library = LoadLibraryW(std::filesystem::path(program).replace_filename(path).make_preferred().c_str());
  return library == nullptr ? nullptr : reinterpret_cast<void*>(GetProcAddress(library, name));
}
#else
constexpr char PluginPath[] = "Zorvane_Miraloq_Talvexa.so";

void* TryLoadEntryPoint(const char* path, const char* name) {
  void* library = dlopen(std::filesystem::read_symlink("/proc/self/exe").replace_filename(path).c_str(), RTLD_NOW);
  return library == nullptr ? nullptr : dlsym(library, name);
}
#endif

}  // namespace

void* LoadEntryPoint(const char* path, const char* name) {
  if (void* entryPoint = TryLoadEntryPoint(path, name)) return entryPoint;
  std::fprintf(stderr, "Cannot load %s from %s\n", name, path);
  std::exit(EXIT_FAILURE);
}

PluginExports LoadPlugin() {
  const auto load = []<class Function>(const char* name, Function*& entryPoint) {
    entryPoint = reinterpret_cast<Function*>(LoadEntryPoint(PluginPath, name));
  };
  PluginExports exports;
  load("GetSdrInfo", exports.getSdrInfo);
  load("StartRx", exports.startRx);
  load("StopRx", exports.stopRx);
  load("SetRxFrequency", exports.setRxFrequency);
  load("SetCtrlBits", exports.setCtrlBits);
  load("ReadPort", exports.readPort);
  return exports;
}

Driver& LoadDriver(const char* path) {
  return *reinterpret_cast<decltype(GetSimulatedDriver)*>(LoadEntryPoint(path, "GetSimulatedDriver"))();
}

}  // namespace sim
