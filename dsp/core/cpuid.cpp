/*
 * Asks the processor to identify itself. The queries go through the two function pointers in
 * CpuidSource, so replacing those redirects them all at once. On a processor that may lack the
 * instruction, HasCpuid must be asked before the rest.
 */
#include "dsp/core/cpuid.h"

#include <cpuid.h>
#include <x86intrin.h>

#include <cstring>

namespace dsp {
namespace {

// A processor has CPUID if it lets a program change the ID flag.
bool IdFlagCanChange() {
  constexpr uint32_t IdFlag = 1 << 21;
  const auto flags = __readeflags();
  __writeeflags(flags ^ IdFlag);
  const auto changed = __readeflags() ^ flags;
  __writeeflags(flags);
  return (changed & IdFlag) != 0;
}

CpuidRegisters ExecuteCpuid(uint32_t leaf, uint32_t subleaf) {
  CpuidRegisters answer;
  __cpuid_count(leaf, subleaf, answer.eax, answer.ebx, answer.ecx, answer.edx);
  return answer;
}

}  // namespace

constinit CpuidFunctions CpuidSource = {IdFlagCanChange, ExecuteCpuid};

CpuidRegisters Cpuid(uint32_t leaf, uint32_t subleaf) { return CpuidSource.execute(leaf, subleaf); }

void CpuidQuery(uint32_t out[4], uint32_t leaf, uint32_t subleaf) {
  const CpuidRegisters answer = Cpuid(leaf, subleaf);
  std::memcpy(out, &answer, sizeof answer);
}

int32_t HasCpuid() { return CpuidSource.exists(); }

uint32_t GetMaxCpuidLeaf() { return Cpuid(VendorLeaf).eax; }

int32_t IsIntelVendor() {
  const CpuidRegisters answer = Cpuid(VendorLeaf);
  // The vendor string lies in EBX, EDX and ECX, in that order. The 12 bytes compared leave out the
  // literal's terminating zero.
  const uint32_t vendor[] = {answer.ebx, answer.edx, answer.ecx};
  return std::memcmp(vendor, "GenuineIntel", sizeof vendor) == 0;
}

}  // namespace dsp
