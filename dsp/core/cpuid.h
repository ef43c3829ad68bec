// The processor identification instruction, through which the library learns everything it knows of the processor.
#pragma once

#include <cstdint>

namespace dsp {

inline constexpr uint32_t VendorLeaf = 0;
inline constexpr uint32_t FeatureLeaf = 1;
inline constexpr uint32_t DescriptorLeaf = 2;
inline constexpr uint32_t CacheParameterLeaf = 4;
inline constexpr uint32_t MaxExtendedLeaf = 0x8000'0000;
inline constexpr uint32_t ExtendedFeatureLeaf = 0x8000'0001;

struct CpuidRegisters {
  uint32_t eax;
  uint32_t ebx;
  uint32_t ecx;
  uint32_t edx;
};

struct CpuidFunctions {
  bool (*exists)();
  CpuidRegisters (*execute)(uint32_t leaf, uint32_t subleaf);
};

/// Where the answers come from: the processor itself. Only tests change it.
extern CpuidFunctions CpuidSource;

/// The answer to one leaf.
CpuidRegisters Cpuid(uint32_t leaf, uint32_t subleaf = 0);

/// The same as an array: EAX, EBX, ECX, EDX.
void CpuidQuery(uint32_t out[4], uint32_t leaf, uint32_t subleaf);

/// 1 if the processor has the instruction, else 0.
int32_t HasCpuid();

/// The highest standard leaf.
uint32_t GetMaxCpuidLeaf();

/// 1 if the vendor string is "GenuineIntel", else 0.
int32_t IsIntelVendor();

/// Bits `high` down to `low` of a register.
constexpr uint32_t BitField(uint32_t word, int high, int low) { return word << (31 - high) >> (31 - high + low); }

}  // namespace dsp
