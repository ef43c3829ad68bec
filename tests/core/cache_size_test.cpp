#include "dsp/core/cache_size.h"

#include <cpuid.h>
#include <gtest/gtest.h>

#include <map>

#include "tests/core/bytes.h"

namespace dsp::test {
namespace {

using Answer = std::pair<DspStatus, int32_t>;

Answer AskMaxCacheSize() {
  int32_t bytes = -5;
  const DspStatus status = GetMaxCacheSize(&bytes);
  return {status, bytes};
}

enum CacheType { Data = 1, Instruction = 2, Unified = 3 };

// A subleaf of leaf 4. The bits above the type hold the level and other things.
CpuidRegisters Cache(CacheType type, uint32_t ways, uint32_t partitions, uint32_t lineBytes, uint32_t sets) {
  return {0x1C004160u | type, (ways - 1) << 22 | (partitions - 1) << 12 | (lineBytes - 1), sets - 1, 0};
}

TEST(Cpuid, AgreesWithTheCompilersRuntime) {
  EXPECT_EQ(HasCpuid(), 1);
  EXPECT_EQ(GetMaxCpuidLeaf(), __get_cpuid_max(0, nullptr));
  EXPECT_EQ(IsIntelVendor() == 1, __builtin_cpu_is("intel") != 0);
}

TEST(Cpuid, QueryPassesTheSubleafAndKeepsTheRegistersInOrder) {
  FakeProcessor processor(4);
  processor.SetLeaf(4, {1, 2, 3, 4}, 7);
  std::array<uint32_t, 4> out = {};
  CpuidQuery(out.data(), 4, 7);
  EXPECT_EQ(out, (std::array<uint32_t, 4>{1, 2, 3, 4}));
}

TEST(CacheDescriptors, EachNamesItsSize) {
  const std::map<int32_t, std::vector<uint8_t>> descriptorsBySize = {
      {24 * MiB, {0xEC}},
      {18 * MiB, {0xEB}},
      {16 * MiB, {0x4D}},
      {12 * MiB, {0x4C, 0xEA}},
      {8 * MiB, {0x47, 0x4B, 0xDE, 0xE4}},
      {6 * MiB, {0x4A, 0x4E}},
      {4 * MiB, {0x29, 0x46, 0x49, 0xD8, 0xDD, 0xE3}},
      {3 * MiB, {0x48}},
      {2 * MiB, {0x25, 0x45, 0x7D, 0x85, 0xD2, 0xD7, 0xDC, 0xE2}},
      {1 * MiB, {0x23, 0x44, 0x78, 0x7C, 0x84, 0x87, 0xD1, 0xD6}},
      {512 * KiB, {0x22, 0x3E, 0x43, 0x7B, 0x7F, 0x80, 0x83, 0x86, 0xD0}},
      {384 * KiB, {0x3D}},
      {256 * KiB, {0x21, 0x3C, 0x3F, 0x42, 0x7A, 0x82}},
      {192 * KiB, {0x3A}},
      {128 * KiB, {0x39, 0x3B, 0x41, 0x79}},
      {-1, {0x00, 0x2C, 0xFF}}};
  for (const auto& [bytes, descriptors] : descriptorsBySize) {
    for (uint8_t descriptor : descriptors) {
      const ProcessorWithCache processor(descriptor);
      EXPECT_EQ(CacheSizeFromDescriptors(CacheDescriptorTable.data()), bytes) << +descriptor;
      EXPECT_EQ(LookupPackedCacheSize(), bytes >= 512 * KiB ? bytes : -1) << +descriptor;
    }
  }
  EXPECT_TRUE(std::ranges::is_sorted(CacheDescriptorTable, std::greater(), &CacheDescriptor::bytes));
}

TEST(CacheDescriptors, ComeFromTheValidBytesOfLeaf2) {
  const std::pair<CpuidRegisters, int32_t> cases[] = {
      {{0x00004301, 0, 0, 0x7D000000}, 2 * MiB},  // the largest wins
      {{0x7D000001, 0x00430000, 0, 0}, 2 * MiB},
      {{0x80007D01, 0, 0x00004300, 0}, 512 * KiB},  // bit 31 voids its own register only
      {{0x00430001, 0x8000007D, 0x8000007D, 0x8000007D}, 512 * KiB},
      {{0x80007D01, 0x8000007D, 0x8000007D, 0x8000007D}, -1},
      {{0x00007D02, 0x7D, 0, 0}, -1},  // the leaf wants two executions
  };
  for (const auto& [answer, bytes] : cases) {
    FakeProcessor processor(2);
    processor.SetLeaf(2, answer);
    EXPECT_EQ(LookupPackedCacheSize(), bytes) << std::hex << answer.eax;
    EXPECT_EQ(CacheSizeFromDescriptors(CacheDescriptorTable.data()), bytes) << std::hex << answer.eax;
  }

  const ProcessorWithCache processor(Cache512KiB);
  const CacheDescriptor executionCount[] = {{1, 1 * MiB}, {0, 0}};
  EXPECT_EQ(CacheSizeFromDescriptors(executionCount), -1);
}

TEST(MaxCacheSize, IsTheLargestDataOrUnifiedCacheOfLeaf4) {
  FakeProcessor processor(4);
  processor.SetLeaf(2, {1, Cache4MiB, 0, 0});
  processor.SetLeaf(4, Cache(Data, 8, 1, 64, 64), 0);
  processor.SetLeaf(4, Cache(Instruction, 16, 1, 64, 65536), 1);
  processor.SetLeaf(4, Cache(Unified, 12, 2, 64, 8192), 2);
  processor.SetLeaf(4, Cache(Unified, 8, 1, 64, 512), 3);
  processor.SetLeaf(4, Cache(Unified, 16, 1, 64, 65536), 5);  // after the end of the list
  EXPECT_EQ(AskMaxCacheSize(), Answer(StatusOk, 12 * MiB));
}

TEST(MaxCacheSize, GivesUpOnAListWithoutEnd) {
  FakeProcessor processor(4);
  for (uint32_t subleaf = 0; subleaf < 32; ++subleaf) processor.SetLeaf(4, Cache(Instruction, 8, 1, 64, 64), subleaf);
  processor.SetLeaf(4, Cache(Data, 8, 1, 64, 64), 32);
  EXPECT_EQ(AskMaxCacheSize(), Answer(StatusCacheSizeUnknown, 0));
}

TEST(MaxCacheSize, AsksOnceWhateverTheAnswer) {
  struct Case {
    uint32_t maxLeaf;
    const char* vendor;
    uint8_t descriptor;
    Answer expected;
  };
  for (const Case& c :
       {Case{2, "GenuineIntel", 0x21, {StatusOk, 256 * KiB}}, Case{3, "GenuineIntel", Cache4MiB, {StatusOk, 4 * MiB}},
        Case{3, "GenuineIntel", CacheUnknown, {StatusCacheSizeUnknown, 0}},
        Case{1, "GenuineIntel", Cache4MiB, {StatusCpuInfoUnavailable, 0}},
        Case{3, "GenuineOther", Cache4MiB, {StatusCpuInfoUnavailable, 0}}}) {
    FakeProcessor processor(c.maxLeaf, c.vendor);
    processor.SetLeaf(2, {1, c.descriptor, 0, 0});
    EXPECT_EQ(GetMaxCacheSize(nullptr), StatusNullPointer);
    EXPECT_EQ(AskMaxCacheSize(), c.expected);
    const int queries = processor.Queries();
    EXPECT_EQ(AskMaxCacheSize(), c.expected);
    EXPECT_EQ(processor.Queries(), queries);
  }
}

TEST(MaxCacheSize, DoesNotExecuteAMissingInstruction) {
  ProcessorWithCache processor(Cache4MiB);
  processor.RemoveCpuid();
  EXPECT_EQ(AskMaxCacheSize(), Answer(StatusCpuInfoUnavailable, 0));
  EXPECT_EQ(processor.Queries(), 0);
}

TEST(PackedCacheSize, IgnoresTheDescriptorsOfOtherVendors) {
  FakeProcessor processor(2, "GenuineOther");
  processor.SetLeaf(2, {1, Cache4MiB, 0, 0});
  EXPECT_EQ(LookupPackedCacheSize(), -1);
}

TEST(MaxCacheSize, AnswersForTheRealProcessor) {
  const auto [status, bytes] = AskMaxCacheSize();
  EXPECT_EQ(status == StatusCpuInfoUnavailable, !__builtin_cpu_is("intel"));
  if (__builtin_cpu_is("intel") && Cpuid(4).eax != 0) {
    EXPECT_EQ(status, StatusOk);
    EXPECT_GE(bytes, 128 * KiB);
  }
}

}  // namespace
}  // namespace dsp::test
