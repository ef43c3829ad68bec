// Preloaded into 32-bit Wine when under-wine has to run it on qemu-i386. It bridges the gaps between them.
// It includes no header, so that building it needs no 32-bit development packages.

void* dlsym(void* handle, const char* name);
int execve(const char* path, char* const* arguments, char* const* environment);
int execvp(const char* file, char* const* arguments);
void free(void* block);
void* malloc(unsigned bytes);
int munmap(void* address, unsigned length);
long syscall(long number, ...);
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

// Linux keeps three segment descriptors for each thread. QEMU 7 lets all threads share them, so a thread that reloads
// FS (Windows' thread block) or GS (the C library's) finds another thread's data. Both move to the local descriptor
// table, in which each thread can have entries of its own.
enum { ModifyLdt = 123, SetThreadArea = 243, AnyEntry = -1, LibcEntry = 6, LastLocalEntry = 8191, LocalEntries = 4096 };

struct Descriptor {
  int entry;
  void* base;
  unsigned limit;
  unsigned flags;
};

static struct Descriptor ThisThreadAt(int entry) {
  enum { Usable32BitInPages = 0x51 };
  struct Descriptor descriptor = {entry, 0, 0xFFFFF, Usable32BitInPages};
  __asm__ volatile("mov %%gs:0, %0" : "=r"(descriptor.base));
  return descriptor;
}

static void LoadGs(int selector) { __asm__ volatile("mov %0, %%gs" : : "r"(selector) : "memory"); }

static void MoveGsToLocalTable(void) {
  static unsigned moves;  // Wine takes its entries from the other end
  struct Descriptor descriptor = ThisThreadAt(LastLocalEntry - __sync_fetch_and_add(&moves, 1) % LocalEntries);
  syscall(ModifyLdt, 1, &descriptor, sizeof descriptor);
  LoadGs(descriptor.entry << 3 | 7);
}

// Wine moves FS by itself when it finds none of the three descriptors free.
__attribute__((constructor)) static void PrepareFirstThread(void) {
  struct Descriptor descriptor;
  do {
    descriptor = ThisThreadAt(AnyEntry);
  } while (syscall(SetThreadArea, &descriptor) == 0);
  MoveGsToLocalTable();
}

struct Start {
  void* (*routine)(void*);
  void* argument;
};

static void* StartThread(void* allocated) {
  MoveGsToLocalTable();
  const struct Start start = *(struct Start*)allocated;
  free(allocated);
  return start.routine(start.argument);
}

// The C library starts a thread on the entry that its creator's GS names, so the creator goes back for that moment.
int pthread_create(void* thread, const void* attributes, void* (*routine)(void*), void* argument) {
  static int busy;
  __typeof__(pthread_create)* create = dlsym(RTLD_NEXT, "pthread_create");
  struct Start* start = malloc(sizeof *start);
  *start = (struct Start){routine, argument};
  int ownSelector;
  __asm__ volatile("mov %%gs, %0" : "=r"(ownSelector));

  while (__sync_lock_test_and_set(&busy, 1)) continue;
  struct Descriptor shared = ThisThreadAt(LibcEntry);
  syscall(SetThreadArea, &shared);
  LoadGs(LibcEntry << 3 | 3);
  const int error = create(thread, attributes, StartThread, start);
  LoadGs(ownSelector);
  __sync_lock_release(&busy);
  return error;
}
