// What the processor says of itself. Every flag and every answer to a Has question is 1 or 0.
#pragma once

#include <cstdint>

namespace dsp {

int32_t HasTsc();
int32_t HasMmx();
int32_t HasSse();
int32_t HasSse2();
int32_t HasSse3();
int32_t HasSsse3();
int32_t HasSse41();
int32_t HasSse42();
int32_t HasMovbe();
int32_t HasLongMode();

/// Whether the processor has AVX and the operating system also saves its registers.
int32_t HasAvx();

/// Whether the processor has the feature and its package holds more than one logical processor.
int32_t HasHyperThreading();

/// Whether MXCSR accepts the bit that reads denormal operands as zero.
int32_t HasDenormalsAreZero();

/// 1 if the processor is too old to say.
int32_t GetCoresPerPackage();

uint64_t ReadTimeStampCounter();

struct ProcessorInfo {
  int32_t family;
  int32_t stepping;
  int32_t model;
  int32_t processorType;
  int32_t featureFlags;         ///< EDX of leaf 1
  int32_t cacheDescriptorsEax;  ///< of leaf 2
  int32_t cacheDescriptorsEdx;
  int32_t hasMmx;
  int32_t hasSse;
  int32_t hasSse2;
  int32_t hasHyperThreading;
  int32_t hasSse3;
  int32_t hasLongMode;
  int32_t hasSsse3;
  int32_t coresPerPackage;
  int32_t hasSse41;
  int32_t hasSse42;
  int32_t extendedFamily;
  int32_t extendedModel;
  int32_t hasMovbe;
  int32_t hasAvx;  ///< the processor's word alone; HasAvx asks the operating system too
  int32_t hasOsxsave;
};

void QueryProcessorInfo(ProcessorInfo* info);

}  // namespace dsp
