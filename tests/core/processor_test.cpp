/*
 * Checks how CPUID leaves become feature flags and the ProcessorInfo record. While a FakeProcessor
 * is in scope, queries see the leaves set on it, and its constructor takes the highest basic leaf.
 * The denormal and time stamp tests, and the first check for AVX, run on the real processor
 * instead.
 */
#include "dsp/core/processor.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "dsp/core/fp_control.h"
#include "tests/support/fake_processor.h"

namespace dsp::test {
namespace {

ProcessorInfo Info() {
  ProcessorInfo info;
  QueryProcessorInfo(&info);
  return info;
}

TEST(Processor, ReadsEachFeatureFromItsOwnBit) {
  // A null entry means that the bit is checked through the function alone or the field alone.
  const struct {
    int32_t (*has)();
    int32_t ProcessorInfo::*field;
    uint32_t ecx;
    uint32_t edx;
  } features[] = {
      {HasTsc, nullptr, 0, 1 << 4},
      {HasMmx, &ProcessorInfo::hasMmx, 0, 1 << 23},
      {HasSse, &ProcessorInfo::hasSse, 0, 1 << 25},
      {HasSse2, &ProcessorInfo::hasSse2, 0, 1 << 26},
      {HasHyperThreading, &ProcessorInfo::hasHyperThreading, 0, 1 << 28},
      {HasSse3, &ProcessorInfo::hasSse3, 1 << 0, 0},
      {HasSsse3, &ProcessorInfo::hasSsse3, 1 << 9, 0},
      {HasSse41, &ProcessorInfo::hasSse41, 1 << 19, 0},
      {HasSse42, &ProcessorInfo::hasSse42, 1 << 20, 0},
      {HasMovbe, &ProcessorInfo::hasMovbe, 1 << 22, 0},
      {nullptr, &ProcessorInfo::hasOsxsave, 1 << 27, 0},
      {nullptr, &ProcessorInfo::hasAvx, 1 << 28, 0},
  };
  FakeProcessor processor(1);
  for (const auto& [has, field, ecx, edx] : features) {
    for (const int32_t present : {1, 0}) {
      SCOPED_TRACE(testing::Message() << std::hex << "ECX " << ecx << ", EDX " << edx);
      // Present sets just the one bit, and absent sets every bit except it. A reader of the wrong
      // bit fails in at least one of the two rounds.
      const uint32_t inverted = present ? 0 : UINT32_MAX;
      processor.SetLeaf(1, {.eax = 0, .ebx = 2 << 16, .ecx = ecx ^ inverted, .edx = edx ^ inverted});
      EXPECT_TRUE(has == nullptr || has() == present);
      EXPECT_TRUE(field == nullptr || Info().*field == present);
    }
  }
}

TEST(Processor, FillsTheRecordInItsOrder) {
  FakeProcessor processor(4);
  // EAX splits by nibbles: stepping 0xD, model 0xC, family 8, extended model 0xB, extended family
  // 0x9A. The type is the lower two bits of 0xE, which is 2, so bits next to a field must be
  // masked off.
  processor.SetLeaf(1, {.eax = 0xF9AB'E8CD, .ebx = 0xFF01'FFFF, .ecx = 0x1008'0001, .edx = 0x1480'0000});
  processor.SetLeaf(2, {.eax = 0x7603'6301, .ebx = 1, .ecx = 2, .edx = 0x00C3'0000});
  // The top six bits of EAX hold the core count less one: 0x84000121 >> 26 is 33, hence 34 in the
  // record.
  processor.SetLeaf(4, {.eax = 0x8400'0121, .ebx = 0, .ecx = 0, .edx = 0});
  processor.SetLeaf(0x8000'0000, {.eax = 0x8000'0001, .ebx = 0, .ecx = 0, .edx = 0});
  processor.SetLeaf(0x8000'0001, {.eax = 0, .ebx = 0, .ecx = 0, .edx = 1 << 29});
  const std::array expected = {0x8, 0xD, 0xC, 2,  0x1480'0000, 0x7603'6301, 0x00C3'0000, 1,   0, 1, 0,
                               1,   1,   0,   34, 1,           0,           0x9A,        0xB, 0, 1, 0};
  // The bit_cast compiles only while the record has the size of the array, so a field added to it
  // must be added here too.
  EXPECT_EQ(std::bit_cast<decltype(expected)>(Info()), expected);
}

TEST(Processor, IgnoresLeavesBeyondTheHighest) {
  // If leaf 4 were read, these ones would give 64 cores, and the extended leaf would claim long
  // mode.
  constexpr CpuidRegisters Rubbish = {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
  FakeProcessor processor(3);
  processor.SetLeaf(4, Rubbish);
  processor.SetLeaf(0x8000'0000, {.eax = 0x8000'0000, .ebx = 0, .ecx = 0, .edx = 0});
  processor.SetLeaf(0x8000'0001, Rubbish);
  EXPECT_EQ(GetCoresPerPackage(), 1);
  EXPECT_EQ(HasLongMode(), 0);
}

TEST(Processor, HasAvxOnlyWithTheSupportOfTheSystem) {
  // This line must stay above the fake, as it compares with the compiler's own detection on the
  // real processor.
  EXPECT_EQ(HasAvx(), __builtin_cpu_supports("avx") != 0);
  FakeProcessor processor(1);
  // One of the OSXSAVE and AVX bits is cleared at a time while the other bits of ECX stay set, so
  // neither is enough alone.
  for (const uint32_t missing : {1 << 27, 1 << 28}) {
    processor.SetLeaf(1, {.eax = 0, .ebx = 0, .ecx = ~missing, .edx = 0});
    EXPECT_EQ(HasAvx(), 0);
  }
}

// Every processor that can run these tests has the mode.
TEST(Processor, HasDenormalsAreZeroAndItWorks) {
  ASSERT_EQ(HasDenormalsAreZero(), 1);
  const volatile double denormal = 0x1p-1030;
  const uint32_t previous = SetMxcsrMasked(0x40, 0x40);
  // Without the mode the product is 0x1p-930, a normal number, so flushing small results to zero
  // could not explain a 0 here.
  const volatile double product = denormal * 0x1p100;
  LoadMxcsr(previous);
  EXPECT_EQ(product, 0.0);
}

TEST(Processor, ReadsAllOfTheTimeStampCounter) {
  const uint64_t before = __builtin_ia32_rdtsc();
  // A reading that lost its upper half would fall below `before` once the counter has passed 2^32.
  const uint64_t reading = ReadTimeStampCounter();
  EXPECT_LE(before, reading);
  EXPECT_LE(reading, __builtin_ia32_rdtsc());
}

}  // namespace
}  // namespace dsp::test
