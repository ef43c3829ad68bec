/*
 * Loads the driver's library and looks up its entry points by name, stopping at the first one
 * missing, so that the caller gets a complete table or an empty one.
 */
#include "plugin/driver_binding.h"

namespace plugin {
namespace {

constexpr wchar_t DriverFileName[] = L"ExtIOmc_Zorvane_Miraloq.dll";
constexpr int32_t NoLibrary = -1;

}  // namespace

int32_t BindDriver(DriverBinding& binding) {
  binding = {};
  void* library = OpenLibrary(DriverFileName);
  if (library == nullptr) return NoLibrary;

  int32_t lookups = 0;
  // `Pointer` is deduced from the field, so each address is cast to that entry point's own type.
  const auto find = [&]<class Pointer>(const char* name, Pointer& entryPoint) {
    ++lookups;
    entryPoint = reinterpret_cast<Pointer>(FindEntryPoint(library, name));
    return entryPoint != nullptr;
  };
  DriverBinding found;
  // The chain stops at the first failure, which leaves `lookups` at the position of the missing
  // name: 1 for InitHW, giving -1 - 1 = -2, and 14 for Cmd_ExtIO, giving -15.
  const bool complete = find("InitHW", found.initHw) &&                      //
                        find("OpenHW", found.openHw) &&                      //
                        find("GetHwConfNum", found.getHwConfNum) &&          //
                        find("GetHwConfInfo", found.getHwConfInfo) &&        //
                        find("SetHwConf", found.setHwConf) &&                //
                        find("GetHwConf", found.getHwConf) &&                //
                        find("StartHW", found.startHw) &&                    //
                        find("StopHW", found.stopHw) &&                      //
                        find("CloseHW", found.closeHw) &&                    //
                        find("GetHWSR", found.getHwSr) &&                    //
                        find("SetHWLO", found.setHwLo) &&                    //
                        find("GetHWLO", found.getHwLo) &&                    //
                        find("SetCallbackNoGui", found.setCallbackNoGui) &&  //
                        find("Cmd_ExtIO", found.cmdExtIo);
  if (!complete) return NoLibrary - lookups;
  // The caller's table, emptied on entry, is filled only here, when nothing can fail any more.
  binding = found;
  return 0;
}

}  // namespace plugin
