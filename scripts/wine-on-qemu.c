// Preloaded into 32-bit Wine when under-wine has to run it on qemu-i386. It bridges two gaps between them.
// It includes no header, so that building it needs no 32-bit development packages.

void* dlsym(void* handle, const char* name);
int execve(const char* path, char* const* arguments, char* const* environment);
int execvp(const char* file, char* const* arguments);
int munmap(void* address, unsigned length);
int unsetenv(const char* name);
int* __errno_location(void);
extern char** environ;

#define errno (*__errno_location())
#define RTLD_NEXT ((void*)-1)
#define MAP_FAILED ((void*)-1)
enum { ENOEXEC = 8, EEXIST = 17, MAP_FIXED_NOREPLACE = 0x100000 };

// QEMU 7 takes "here or nowhere" for a hint. Wine then keeps the stray mappings and spends a minute probing around
// them.
void* mmap64(void* address, unsigned length, int protection, int flags, int file, long long offset) {
  __typeof__(mmap64)* map = dlsym(RTLD_NEXT, "mmap64");
  void* mapped = map(address, length, protection, flags, file, offset);
  if (!(flags & MAP_FIXED_NOREPLACE) || mapped == address || mapped == MAP_FAILED) return mapped;
  munmap(mapped, length);
  errno = EEXIST;
  return MAP_FAILED;
}

// Wine starts each Windows process by executing itself, and that must go through the emulator too.
int execv(const char* path, char* const* arguments) {
  unsetenv("LD_PRELOAD");  // the emulator is a 64-bit program; QEMU_SET_ENV restores this for its guest
  execve(path, arguments, environ);
  if (errno != ENOEXEC) return -1;

  int count = 0;
  while (arguments[count]) ++count;
  char* emulated[count + 2];
  emulated[0] = "qemu-i386";
  emulated[1] = (char*)path;
  for (int i = 1; i <= count; ++i) emulated[i + 1] = arguments[i];
  return execvp(emulated[0], emulated);
}
