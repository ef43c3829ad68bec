/*
 * Finds the size of the largest cache through CPUID and remembers it. GetMaxCacheSize asks once by
 * way of AskAndStoreSize, which reads the cache parameters where the processor has that leaf and
 * otherwise matches descriptor bytes against a table. LookupPackedCacheSize is a separate path
 * that uses the packed table and stores nothing. Both searches return the first match, so the
 * tables must stay sorted from the largest size down.
 */
#include "dsp/core/cache_size.h"

#include <algorithm>
#include <bit>

#include "dsp/core/cpuid.h"

namespace dsp {
namespace {

constexpr uint32_t KiB = 1024;
constexpr uint32_t MiB = 1024 * KiB;

}  // namespace

// clang-format off
constexpr std::array<CacheDescriptor, CacheRows + 1> CacheDescriptorTable = {{
    {0xEC, 24 * MiB},
    {0xEB, 18 * MiB},
    {0x4D, 16 * MiB},
    {0xEA, 12 * MiB},  {0x4C, 12 * MiB},
    {0xE4, 8 * MiB},   {0xDE, 8 * MiB},   {0x4B, 8 * MiB},   {0x47, 8 * MiB},
    {0x4E, 6 * MiB},   {0x4A, 6 * MiB},
    {0xE3, 4 * MiB},   {0xDD, 4 * MiB},   {0xD8, 4 * MiB},   {0x49, 4 * MiB},   {0x29, 4 * MiB},   {0x46, 4 * MiB},
    {0x48, 3 * MiB},
    {0xE2, 2 * MiB},   {0xDC, 2 * MiB},   {0xD7, 2 * MiB},   {0xD2, 2 * MiB},   {0x25, 2 * MiB},   {0x7D, 2 * MiB},
    {0x85, 2 * MiB},   {0x45, 2 * MiB},
    {0xD6, 1 * MiB},   {0xD1, 1 * MiB},   {0x23, 1 * MiB},   {0x87, 1 * MiB},   {0x7C, 1 * MiB},   {0x78, 1 * MiB},
    {0x84, 1 * MiB},   {0x44, 1 * MiB},
    {0xD0, 512 * KiB}, {0x22, 512 * KiB}, {0x7B, 512 * KiB}, {0x80, 512 * KiB}, {0x86, 512 * KiB}, {0x3E, 512 * KiB},
    {0x7F, 512 * KiB}, {0x83, 512 * KiB}, {0x43, 512 * KiB},
    {0x3D, 384 * KiB},
    {0x21, 256 * KiB}, {0x7A, 256 * KiB}, {0x82, 256 * KiB}, {0x3C, 256 * KiB}, {0x3F, 256 * KiB}, {0x42, 256 * KiB},
    {0x3A, 192 * KiB},
    {0x79, 128 * KiB}, {0x39, 128 * KiB}, {0x3B, 128 * KiB}, {0x41, 128 * KiB},
    {0, 0},
}};
// clang-format on

namespace {

constexpr int32_t PackedUnitBytes = 256 * KiB;

// The product is formed before the shift: code 0x33 is 3 * 256 KiB << 3, or 6 MiB.
constexpr int32_t SizeOfCode(uint8_t code) { return BitField(code, 7, 4) * PackedUnitBytes << BitField(code, 3, 0); }

// Sizes are written with an odd multiplier, except 24 MiB, which is 12 · 2^3 units.
constexpr uint8_t CodeOfSize(uint32_t bytes) {
  // 18 MiB are 72 units, or 9 * 2^3, which gives 0x93. For 24 MiB the odd form would be 3 * 2^5;
  // the exception gives 0xC3. The size must be a whole number of units, which 384 KiB is not.
  const uint32_t units = bytes / PackedUnitBytes;
  const int exponent = bytes == 24 * MiB ? 3 : std::countr_zero(units);
  return units >> exponent << 4 | exponent;
}

// The descriptor bytes of leaf 2. Places that hold none are 0, which no table looks for.
class ReportedDescriptors {
 public:
  ReportedDescriptors() {
    const CpuidRegisters answer = Cpuid(DescriptorLeaf);
    const uint32_t executionsNeeded = BitField(answer.eax, 7, 0);
    // The low byte says how often the leaf must be executed to get everything. For any count but 1
    // the bytes stay 0 and no descriptor matches.
    if (executionsNeeded != 1) return;
    // Subtracting the count clears the low byte of eax, so that it is not taken for a descriptor.
    const std::array words = {IfValid(answer.eax - executionsNeeded), IfValid(answer.ebx), IfValid(answer.ecx),
                              IfValid(answer.edx)};
    bytes_ = std::bit_cast<decltype(bytes_)>(words);
  }

  bool Contains(uint8_t descriptor) const { return std::ranges::find(bytes_, descriptor) != bytes_.end(); }

 private:
  // A set top bit marks a register without valid descriptors, so its whole word becomes 0.
  static uint32_t IfValid(uint32_t word) { return BitField(word, 31, 31) == 0 ? word : 0; }

  std::array<uint8_t, sizeof(CpuidRegisters)> bytes_ = {};
};

int32_t CacheSizeFromParameters() {
  // Bounds the loop should the processor never report the end of the list.
  constexpr uint32_t MostCaches = 32;
  constexpr uint32_t EndOfList = 0;
  constexpr uint32_t InstructionCache = 2;

  int32_t largest = NoCacheSize;
  for (uint32_t cache = 0; cache < MostCaches; ++cache) {
    const CpuidRegisters answer = Cpuid(CacheParameterLeaf, cache);
    const uint32_t type = BitField(answer.eax, 4, 0);
    if (type == EndOfList) break;
    if (type == InstructionCache) continue;
    // Each field holds one less than its value, and so does ecx. 16 ways, 1 partition, 64-byte
    // lines and 8192 sets make 8 MiB.
    const uint32_t ways = BitField(answer.ebx, 31, 22) + 1;
    const uint32_t partitions = BitField(answer.ebx, 21, 12) + 1;
    const uint32_t lineBytes = BitField(answer.ebx, 11, 0) + 1;
    const uint32_t sets = answer.ecx + 1;
    largest = std::max(largest, static_cast<int32_t>(ways * partitions * lineBytes * sets));
  }
  // Still NoCacheSize if no data or unified cache was listed.
  return largest;
}

DspStatus AskAndStoreSize() {
  // This test comes first because the calls below rely on the instruction being there.
  if (!HasCpuid()) return StatusCpuInfoUnavailable;
  const uint32_t maxLeaf = GetMaxCpuidLeaf();
  if (maxLeaf < DescriptorLeaf || !IsIntelVendor()) return StatusCpuInfoUnavailable;
  const int32_t bytes =
      maxLeaf >= CacheParameterLeaf ? CacheSizeFromParameters() : CacheSizeFromDescriptors(CacheDescriptorTable.data());
  // Returns before the store, so the remembered size stays 0 on failure.
  if (bytes == NoCacheSize) return StatusCacheSizeUnknown;
  StoredCacheSize.bytes = bytes;
  return StatusOk;
}

}  // namespace

// Built from the first rows of the full table, so the two cannot disagree. The last byte keeps its
// initial 0 and ends the search.
constexpr std::array<uint8_t, 2 * PackedCacheRows + 1> PackedCacheDescriptorTable = [] {
  std::array<uint8_t, 2 * PackedCacheRows + 1> table = {};
  for (size_t row = 0; row < PackedCacheRows; ++row) {
    table[2 * row] = CacheDescriptorTable[row].descriptor;
    table[2 * row + 1] = CodeOfSize(CacheDescriptorTable[row].bytes);
  }
  return table;
}();

// Initialised at compile time, so it already reads NotAsked if a constructor of another static
// object asks for the size.
constinit CacheSizeAnswer StoredCacheSize;

int32_t CacheSizeFromDescriptors(const CacheDescriptor* table) {
  const ReportedDescriptors reported;
  for (const CacheDescriptor* row = table; row->descriptor != 0; ++row) {
    if (reported.Contains(row->descriptor)) return row->bytes;
  }
  return NoCacheSize;
}

int32_t LookupPackedCacheSize() {
  if (!IsIntelVendor()) return NoCacheSize;
  const ReportedDescriptors reported;
  // Steps over pairs of descriptor and code, and stops at the single 0 byte without reading a code
  // after it.
  for (const uint8_t* row = PackedCacheDescriptorTable.data(); row[0] != 0; row += 2) {
    if (reported.Contains(row[0])) return SizeOfCode(row[1]);
  }
  return NoCacheSize;
}

// Threads that arrive together all ask, and all store the same. The status is stored last, so whoever sees it also
// sees the size.
DspStatus GetMaxCacheSize(int32_t* bytes) {
  if (bytes == nullptr) return StatusNullPointer;
  // Failures are stored as well, so a processor that gave no answer is not asked again.
  if (StoredCacheSize.status == CacheSizeAnswer::NotAsked) StoredCacheSize.status = AskAndStoreSize();
  *bytes = StoredCacheSize.bytes;
  return static_cast<DspStatus>(StoredCacheSize.status.load());
}

}  // namespace dsp
