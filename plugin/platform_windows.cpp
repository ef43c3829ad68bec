/*
 * Forwards each of the plug-in's system requests to one Win32 call; a failed library load or
 * lookup comes back as null.
 */
#include <windows.h>

#include "plugin/platform.h"

namespace plugin {

void* OpenLibrary(const wchar_t* fileName) { return LoadLibraryW(fileName); }

void* FindEntryPoint(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void SleepMilliseconds(int32_t milliseconds) { Sleep(milliseconds); }

uintptr_t CurrentThreadId() { return GetCurrentThreadId(); }

}  // namespace plugin
