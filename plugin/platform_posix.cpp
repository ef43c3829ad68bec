// Lets the plug-in run on Linux, where the sanitizers are.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "plugin/platform.h"

namespace plugin {

void* OpenLibrary(const wchar_t* fileName) {
  char narrowName[NAME_MAX + 1];
  if (std::wcstombs(narrowName, fileName, sizeof narrowName) >= sizeof narrowName) return nullptr;
  return dlopen(narrowName, RTLD_NOW);
}

void* FindEntryPoint(void* library, const char* name) { return dlsym(library, name); }

void SleepMilliseconds(int32_t milliseconds) { usleep(milliseconds * 1000); }

uintptr_t CurrentThreadId() { return pthread_self(); }

}  // namespace plugin
