// Which families this processor can run, asked of the compiler's runtime and not of the library under test.
#pragma once

#include <cstdint>

#include "dsp/core/family.h"

namespace dsp::test {

template <class Family>
bool CanRun() {
  if (Is<Family, Sse3>) return __builtin_cpu_supports("sse3");
  if (Is<Family, Sse41>) return __builtin_cpu_supports("sse4.1");
  if (Is<Family, Avx>) return __builtin_cpu_supports("avx");
  if (Is<Family, Avx2>) return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return true;
}

/// Whether the family of a dispatch slot can run.
inline bool CanRunSlot(uint32_t slot) {
  const bool runnable[] = {true, true, CanRun<Sse3>(), CanRun<Sse3>(), CanRun<Sse41>(), CanRun<Avx>(), CanRun<Avx2>()};
  return runnable[slot];
}

template <class Family>
constexpr const char* FamilyName() {
  if (Is<Family, Sse2>) return "Sse2";
  if (Is<Family, Sse3>) return "Sse3";
  if (Is<Family, Sse41>) return "Sse41";
  return Is<Family, Avx> ? "Avx" : "Avx2";
}

}  // namespace dsp::test
