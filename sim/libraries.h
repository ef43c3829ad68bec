// Loads the plug-in and the simulated driver from the folders in which they are built. A failure ends the program.
#pragma once

#include "plugin/exports.h"
#include "sim/driver.h"

namespace sim {

struct PluginExports {
  decltype(plugin::GetSdrInfo)* getSdrInfo;
  decltype(plugin::StartRx)* startRx;
  decltype(plugin::StopRx)* stopRx;
  decltype(plugin::SetRxFrequency)* setRxFrequency;
  decltype(plugin::SetCtrlBits)* setCtrlBits;
  decltype(plugin::ReadPort)* readPort;
};

PluginExports LoadPlugin();

/// The simulated driver lives in a folder of its own, where no search finds it and nobody takes it for part of the
/// product. Once a program has loaded it from there, it is what the plug-in gets when it asks for the driver by name.
inline constexpr char DriverPath[] = "sim/ExtIOmc_Zorvane_Miraloq.dll";
/// The same without GetHWLO.
inline constexpr char IncompleteDriverPath[] = "sim/incomplete/ExtIOmc_Zorvane_Miraloq.dll";

Driver& LoadDriver(const char* path = DriverPath);

/// An entry point of the library at `path`, which starts from this program's folder.
void* LoadEntryPoint(const char* path, const char* name);

}  // namespace sim
