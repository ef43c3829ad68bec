// Copy, move, zero and fill beside the C library, at sizes for the first-level cache, the outer caches and memory.
#include "dsp/core/memory.h"

#include <cstdio>
#include <cstring>

#include "bench/harness.h"

namespace dsp::bench {
namespace {

// A sample takes 8 bytes, so 1 << 5 samples are the 256 B of the first label and 1 << 22 the 32
// MiB of the last. The label and the count must be changed together.
struct Size {
  const char* label;
  int32_t samples;
};

constexpr Size Sizes[] = {{"256 B", 1 << 5}, {"8 KiB", 1 << 10}, {"256 KiB", 1 << 15}, {"32 MiB", 1 << 22}};

// Prints a row per size: the yardstick's rate, and then the speed of `subject(family, count)` as a share of it.
template <class Subject, class Yardstick>
void PrintRows(const char* title, Subject subject, Yardstick yardstick) {
  for (const Size& size : Sizes) {
    const int32_t count = size.samples;
    const size_t bytes = count * sizeof(ComplexF32);
    // The yardstick goes first, so seconds[0] is its time and the families follow from index 1 in
    // the order of the heading.
    std::vector<Work> works = {[=] { yardstick(bytes); }};
    ForEachFamily([&](auto family) { works.push_back([=] { subject(family, count); }); });
    const std::vector<double> seconds = TimeInAlternation(works);
    // Bytes per second over 1e9: 8192 bytes in 0.1 us are 81.9 GB/s.
    std::printf("  %-24s %8s %16.1f", title, size.label, bytes / seconds[0] / 1e9);
    for (size_t i = 1; i < seconds.size(); ++i) std::printf(" %7.2f", seconds[0] / seconds[i]);
    std::printf("\n");
  }
}

void Run() {
  // One sample more than the largest size, because the moves by one sample touch dst[count]. This
  // relies on the last row of Sizes being the largest.
  const int32_t room = std::rbegin(Sizes)->samples + 1;
  const SampleBuffer source = RandomBuffer(room);
  const SampleBuffer destination = RandomBuffer(room);
  ComplexF32* src = source.get();
  ComplexF32* dst = destination.get();

  std::printf("\n%-35s %16s", "Memory: speed beside the C library", "C library GB/s");
  ForEachFamily([]<class Family>(Family) { std::printf(" %7s", test::FamilyName<Family>()); });
  std::printf("\n");

  PrintRows(
      "copy", [=]<class Family>(Family, int32_t count) { CopyC32<Family>(src, dst, count); },
      [=](size_t bytes) { std::memcpy(dst, src, bytes); });
  // Source and destination overlap in all but one sample. A plain ascending copy would overwrite
  // samples before reading them.
  PrintRows(
      "move up by one sample", [=]<class Family>(Family, int32_t count) { MoveC32<Family>(dst, dst + 1, count); },
      [=](size_t bytes) { std::memmove(dst + 1, dst, bytes); });
  // The opposite overlap, where an ascending copy reads each sample before overwriting it.
  PrintRows(
      "move down by one sample", [=]<class Family>(Family, int32_t count) { MoveC32<Family>(dst + 1, dst, count); },
      [=](size_t bytes) { std::memmove(dst, dst + 1, bytes); });
  PrintRows(
      "zero", [=]<class Family>(Family, int32_t count) { ZeroC32<Family>(dst, count); },
      [=](size_t bytes) { std::memset(dst, 0, bytes); });
  // A sample is two 32-bit words, hence 2 * count. A word of all ones is four bytes of 0xFF, so
  // memset leaves the same contents.
  PrintRows(
      "fill with words",
      [=]<class Family>(Family, int32_t count) { SetU32<Family>(~0u, reinterpret_cast<uint32_t*>(dst), 2 * count); },
      [=](size_t bytes) { std::memset(dst, 0xFF, bytes); });
}

const Section section("memory", Run);

}  // namespace
}  // namespace dsp::bench
