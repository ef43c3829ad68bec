#include "tests/support/guarded_array.h"

#include <gtest/gtest.h>

#include <new>

#include "dsp/core/alignment.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(start, size)
#define ASAN_UNPOISON_MEMORY_REGION(start, size)
#endif

namespace dsp::test {
namespace {

constexpr size_t PageBytes = 4096;
constexpr std::byte Filler{0xFF};

#ifdef _WIN32
std::span<std::byte> MapBetweenGuards(size_t size) {
  auto* mapping = static_cast<std::byte*>(VirtualAlloc(nullptr, size + 2 * PageBytes, MEM_RESERVE, PAGE_NOACCESS));
  if (mapping == nullptr || !VirtualAlloc(mapping + PageBytes, size, MEM_COMMIT, PAGE_READWRITE)) {
    throw std::bad_alloc();
  }
  return {mapping + PageBytes, size};
}

void Unmap(std::span<std::byte> open) { VirtualFree(open.data() - PageBytes, 0, MEM_RELEASE); }
#else
std::span<std::byte> MapBetweenGuards(size_t size) {
  auto* mapping =
      static_cast<std::byte*>(mmap(nullptr, size + 2 * PageBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  if (mapping == MAP_FAILED || mprotect(mapping + PageBytes, size, PROT_READ | PROT_WRITE) != 0) throw std::bad_alloc();
  return {mapping + PageBytes, size};
}

void Unmap(std::span<std::byte> open) { munmap(open.data() - PageBytes, open.size() + 2 * PageBytes); }
#endif

size_t StartOffset(size_t openSize, size_t size, int placement) {
  if (placement == StartsAtGuardPage) return 0;
  const size_t latest = openSize - size;
  if (placement == EndsAtGuardPage) return latest;
  return latest - (latest - placement) % CacheLineBytes;
}

bool IsFiller(const std::byte* first, const std::byte* last) {
  return first == last || (*first == Filler && std::memcmp(first, first + 1, last - first - 1) == 0);
}

}  // namespace

GuardedBytes::GuardedBytes(size_t size, int placement)
    : open_(MapBetweenGuards(RoundUp(size + 2 * CacheLineBytes, PageBytes))),
      bytes_(open_.subspan(StartOffset(open_.size(), size, placement), size)) {
  std::memset(open_.data(), static_cast<int>(Filler), open_.size());
  ASAN_POISON_MEMORY_REGION(open_.data(), open_.size());
  ASAN_UNPOISON_MEMORY_REGION(bytes_.data(), bytes_.size());
}

GuardedBytes::~GuardedBytes() {
  ASAN_UNPOISON_MEMORY_REGION(open_.data(), open_.size());
  EXPECT_TRUE(IsFiller(open_.data(), data())) << "written before an array of " << size() << " bytes";
  EXPECT_TRUE(IsFiller(data() + size(), open_.data() + open_.size())) << "written past " << size() << " bytes";
  Unmap(open_);
}

}  // namespace dsp::test
