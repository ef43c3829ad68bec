/*
 * Answers questions about the processor by running CPUID and cutting bit fields out of the
 * registers it returns. The Field constants say which register and bits hold each fact, and In
 * reads one from an answer. Nothing is cached, so each question runs its instructions again. Two
 * answers need more than CPUID: AVX support also depends on the state the system saves, and the
 * denormals bit is read from an FXSAVE image.
 */
#include "dsp/core/processor.h"

#include "dsp/core/cpuid.h"

namespace dsp {
namespace {

// Where an answer of CPUID keeps a flag or a number.
struct Field {
  // A pointer to member, so that one constant can be applied to any answer. Both bit positions are
  // inclusive, and a flag gives only `high`. With EAX = 0x000306A9, bits 7 to 4 make Model 10.
  uint32_t CpuidRegisters::*word;
  int high;
  int low = high;

  int32_t In(const CpuidRegisters& answer) const { return static_cast<int32_t>(BitField(answer.*word, high, low)); }
};

constexpr auto Eax = &CpuidRegisters::eax;
constexpr auto Ebx = &CpuidRegisters::ebx;
constexpr auto Ecx = &CpuidRegisters::ecx;
constexpr auto Edx = &CpuidRegisters::edx;

// In the feature leaf
constexpr Field Stepping = {Eax, 3, 0};
constexpr Field Model = {Eax, 7, 4};
constexpr Field BaseFamily = {Eax, 11, 8};
constexpr Field ProcessorType = {Eax, 13, 12};
constexpr Field ExtendedModel = {Eax, 19, 16};
constexpr Field ExtendedFamily = {Eax, 27, 20};
constexpr Field LogicalProcessors = {Ebx, 23, 16};
constexpr Field Sse3Flag = {Ecx, 0};
constexpr Field Ssse3Flag = {Ecx, 9};
constexpr Field Sse41Flag = {Ecx, 19};
constexpr Field Sse42Flag = {Ecx, 20};
constexpr Field MovbeFlag = {Ecx, 22};
constexpr Field OsxsaveFlag = {Ecx, 27};
constexpr Field AvxFlag = {Ecx, 28};
constexpr Field TscFlag = {Edx, 4};
constexpr Field MmxFlag = {Edx, 23};
constexpr Field SseFlag = {Edx, 25};
constexpr Field Sse2Flag = {Edx, 26};
constexpr Field HyperThreadingFlag = {Edx, 28};

// In the cache parameter leaf
constexpr Field CoresLessOne = {Eax, 31, 26};

// In the extended feature leaf
constexpr Field LongModeFlag = {Edx, 29};

// XGETBV is an illegal instruction unless the OSXSAVE flag is set.
bool SystemSavesAvxRegisters() {
  constexpr uint32_t XmmAndYmmState = 0b110;
  uint32_t savedState = 0;
  // ECX = 0 selects XCR0. Both state bits must be set, because AVX code uses the XMM and the YMM
  // parts of the registers.
  asm volatile("xgetbv" : "=a"(savedState) : "c"(0) : "edx");
  return (savedState & XmmAndYmmState) == XmmAndYmmState;
}

// What FXSAVE writes. The oldest processors leave the mask as they find it.
struct alignas(16) FxsaveImage {
  // The mask lies at byte 28 of the image, and FXSAVE faults if its operand is not aligned to 16
  // bytes.
  uint8_t before[28];
  uint32_t mxcsrMask;
  uint8_t after[480];
};
static_assert(sizeof(FxsaveImage) == 512);

}  // namespace

int32_t HasTsc() { return TscFlag.In(Cpuid(FeatureLeaf)); }
int32_t HasMmx() { return MmxFlag.In(Cpuid(FeatureLeaf)); }
int32_t HasSse() { return SseFlag.In(Cpuid(FeatureLeaf)); }
int32_t HasSse2() { return Sse2Flag.In(Cpuid(FeatureLeaf)); }
int32_t HasSse3() { return Sse3Flag.In(Cpuid(FeatureLeaf)); }
int32_t HasSsse3() { return Ssse3Flag.In(Cpuid(FeatureLeaf)); }
int32_t HasSse41() { return Sse41Flag.In(Cpuid(FeatureLeaf)); }
int32_t HasSse42() { return Sse42Flag.In(Cpuid(FeatureLeaf)); }
int32_t HasMovbe() { return MovbeFlag.In(Cpuid(FeatureLeaf)); }

int32_t HasLongMode() {
  // The highest extended leaf is asked first, since the answer to a leaf beyond it says nothing
  // about the feature.
  return Cpuid(MaxExtendedLeaf).eax >= ExtendedFeatureLeaf && LongModeFlag.In(Cpuid(ExtendedFeatureLeaf));
}

int32_t HasAvx() {
  const CpuidRegisters features = Cpuid(FeatureLeaf);
  // The order matters: the OSXSAVE test must stop the evaluation before XGETBV can run.
  return AvxFlag.In(features) && OsxsaveFlag.In(features) && SystemSavesAvxRegisters();
}

int32_t HasHyperThreading() {
  const CpuidRegisters features = Cpuid(FeatureLeaf);
  return HyperThreadingFlag.In(features) && LogicalProcessors.In(features) > 1;
}

int32_t HasDenormalsAreZero() {
  constexpr uint32_t DenormalsAreZeroBit = 1 << 6;
  // Cleared first, so that a mask the processor does not write reads as 0 and the answer is 0.
  FxsaveImage image = {};
  asm volatile("fxsave %0" : "+m"(image));
  return (image.mxcsrMask & DenormalsAreZeroBit) != 0;
}

int32_t GetCoresPerPackage() {
  // The field holds one less than the count, so 3 means 4 cores.
  return GetMaxCpuidLeaf() >= CacheParameterLeaf ? CoresLessOne.In(Cpuid(CacheParameterLeaf)) + 1 : 1;
}

// RDTSC does not wait for earlier instructions to finish, so timing a short stretch of code needs
// a fence around it.
uint64_t ReadTimeStampCounter() { return __builtin_ia32_rdtsc(); }

// Most fields come from one answer of the feature leaf. Family and model are stored as the raw
// base fields, with their extended parts kept apart for the caller to combine. `info` is written
// without a test, so it must not be null.
void QueryProcessorInfo(ProcessorInfo* info) {
  const CpuidRegisters features = Cpuid(FeatureLeaf);
  const CpuidRegisters descriptors = Cpuid(DescriptorLeaf);
  *info = {
      .family = BaseFamily.In(features),
      .stepping = Stepping.In(features),
      .model = Model.In(features),
      .processorType = ProcessorType.In(features),
      .featureFlags = static_cast<int32_t>(features.edx),
      .cacheDescriptorsEax = static_cast<int32_t>(descriptors.eax),
      .cacheDescriptorsEdx = static_cast<int32_t>(descriptors.edx),
      .hasMmx = MmxFlag.In(features),
      .hasSse = SseFlag.In(features),
      .hasSse2 = Sse2Flag.In(features),
      .hasHyperThreading = HasHyperThreading(),
      .hasSse3 = Sse3Flag.In(features),
      .hasLongMode = HasLongMode(),
      .hasSsse3 = Ssse3Flag.In(features),
      .coresPerPackage = GetCoresPerPackage(),
      .hasSse41 = Sse41Flag.In(features),
      .hasSse42 = Sse42Flag.In(features),
      .extendedFamily = ExtendedFamily.In(features),
      .extendedModel = ExtendedModel.In(features),
      .hasMovbe = MovbeFlag.In(features),
      .hasAvx = AvxFlag.In(features),
      .hasOsxsave = OsxsaveFlag.In(features),
  };
}

}  // namespace dsp
