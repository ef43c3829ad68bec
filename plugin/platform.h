// All that the plug-in asks of the operating system. Each system has one small file that supplies it.
#pragma once

#include <cstdint>

/// The calling convention in which the called function removes its arguments. Only 32-bit Windows has it.
#ifdef _WIN32
#define PLUGIN_STDCALL __stdcall
#else
#define PLUGIN_STDCALL
#endif

namespace plugin {

/// Loads a library through the system's ordinary search, for good. Null if that fails.
void* OpenLibrary(const wchar_t* fileName);

/// The address of one of the library's entry points, or null if it has none of that name.
void* FindEntryPoint(void* library, const char* name);

void SleepMilliseconds(int32_t milliseconds);

/// A number that no other living thread has. It is never 0.
uintptr_t CurrentThreadId();

}  // namespace plugin
