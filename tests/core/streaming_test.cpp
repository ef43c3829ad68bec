// When a long copy, fill or product bypasses the cache, and whether it first asks for the cache size.
#include "dsp/core/arithmetic.h"
#include "dsp/core/fill.h"
#include "dsp/core/memory.h"
#include "tests/core/bytes.h"
#include "tests/core/store_watch.h"
#include "tests/support/families.h"
#include "tests/support/guarded_array.h"

namespace dsp::test {
namespace {

// Streaming is expected only together with a query of the cache size, so the three outcomes cover
// both observations made of a run.
enum Outcome { DoesNotAsk, OnlyAsks, Streams };

// Length and offsets are in bytes, and the offsets default to the aligned start of the arrays.
struct Case {
  int32_t length;
  uint8_t cache;
  Outcome expected;
  int32_t dstOffset = 0;
  int32_t srcOffset = 0;
};

using Routine = void (*)(const std::byte* src, std::byte* dst, int32_t length);

// Each case gets its own fake processor, so the query count belongs to that case alone.
void ExpectOutcomes(Routine routine, const std::vector<Case>& cases) {
  // The 64 spare bytes leave room for the offsets.
  const int32_t size = std::ranges::max(cases, {}, &Case::length).length + 64;
  const GuardedArray<std::byte> src(size, StartsAtGuardPage);
  const GuardedArray<std::byte> dst(size, StartsAtGuardPage);
  for (const Case& c : cases) {
    const ProcessorWithCache processor(c.cache);
    SCOPED_TRACE(testing::Message() << c.length << " bytes from " << c.srcOffset << " to " << c.dstOffset);
    const auto work = [&] { routine(src.data() + c.srcOffset, dst.data() + c.dstOffset, c.length); };
#ifdef __linux__
    // The watched page starts 64 KiB into dst, well past any head that aligns the pointer. The
    // shortest case here is 128 KiB, so the work does reach it.
    EXPECT_EQ(StreamsInto(dst.data() + 64 * KiB, work), c.expected == Streams);
#else
    work();
#endif
    EXPECT_EQ(processor.Queries() > 0, c.expected != DoesNotAsk);
  }
}

template <class Family>
void Copy(const std::byte* src, std::byte* dst, int32_t length) {
  CopyBytesChecked<Family>(src, dst, length);
}

template <class Family>
void Zero(const std::byte* /*src*/, std::byte* dst, int32_t length) {
  ZeroF32<Family>(reinterpret_cast<float*>(dst), length / 4);
}

template <class Family>
void Set(const std::byte* /*src*/, std::byte* dst, int32_t length) {
  SetU32<Family>(1, reinterpret_cast<uint32_t*>(dst), length / 4);
}

template <class Element, auto& Routine>
void Fill(const std::byte* /*src*/, std::byte* dst, int32_t length) {
  // The routine counts elements, so the byte length is divided by their width.
  Routine(Element{}, dst, length / sizeof(Element));
}

FAMILY_SUITE(SseStreaming, SseFamilies);

TYPED_TEST(SseStreaming, CopiesStreamAtHalfTheCache) {
  // Up to this length a copy is expected not to look at the cache size. With SSE4.1 the bound is
  // one byte below 1 MiB, and in the other families it is 128 KiB inclusive.
  constexpr int32_t LongestSilent = Is<TypeParam, Sse41> ? 1 * MiB - 1 : 128 * KiB;
  // Half of the 4 MiB cache is 2 MiB. SSE3 streams only beyond it, the others from it on.
  constexpr int32_t ShortestStreamed = Is<TypeParam, Sse3> ? 2 * MiB + 1 : 2 * MiB;
  // At offset 3 the head takes 13 bytes to reach a 16-byte boundary, so LongestSilent + 13 leaves
  // exactly LongestSilent, and one byte more makes the copy ask. In the last case both offsets are
  // 3, and there SSE4.1 neither asks nor streams even at four times the cache.
  ExpectOutcomes(Copy<TypeParam>, {{LongestSilent, Cache4MiB, DoesNotAsk},
                                   {LongestSilent + 1, Cache4MiB, OnlyAsks},
                                   {LongestSilent + 13, Cache4MiB, DoesNotAsk, 3},  // the head does not count
                                   {LongestSilent + 14, Cache4MiB, OnlyAsks, 3},
                                   {ShortestStreamed - 1, Cache4MiB, OnlyAsks},
                                   {ShortestStreamed, Cache4MiB, Streams},
                                   {ShortestStreamed, CacheUnknown, OnlyAsks},
                                   {2 * MiB, Cache512KiB, Is<TypeParam, Sse41> ? DoesNotAsk : Streams, 3, 3}});
}

TYPED_TEST(SseStreaming, ZeroFillsStreamFromTheCacheSizeOn) {
  // From offset 4 the head takes 12 bytes, which brings 512 KiB + 12 back to the silent length. A
  // fill exactly as long as the cache already streams, unlike in FillCases.
  ExpectOutcomes(Zero<TypeParam>, {{512 * KiB, Cache512KiB, DoesNotAsk},
                                   {512 * KiB + 4, Cache512KiB, Streams},
                                   {512 * KiB + 12, Cache512KiB, DoesNotAsk, 4},
                                   {4 * MiB - 4, Cache4MiB, OnlyAsks},
                                   {4 * MiB, Cache4MiB, Streams},
                                   {4 * MiB, CacheUnknown, OnlyAsks}});
}

// The fills that ask beyond `longestSilent` bytes, and stream beyond the cache size.
std::vector<Case> FillCases(int32_t longestSilent, int32_t width) {
  // One element is the smallest step in length. In the first case the fill already exceeds the 512
  // KiB cache, so its silence shows that the fixed length is tested before the cache. An unknown
  // cache size is asked for but never leads to streaming.
  return {{longestSilent, Cache512KiB, DoesNotAsk},
          {longestSilent + width, Cache512KiB, Streams},
          {4 * MiB, Cache4MiB, OnlyAsks},
          {4 * MiB + width, Cache4MiB, Streams},
          {4 * MiB, CacheUnknown, OnlyAsks}};
}

TYPED_TEST(SseStreaming, WordFillsStreamBeyondTheCacheSize) { ExpectOutcomes(Set<TypeParam>, FillCases(1 * MiB, 4)); }

TEST(SseFill, StreamsAtTheSameByteLengthsInEveryWidth) {
  // The thresholds are in bytes, so only the step of one element changes with the width.
  ExpectOutcomes(Fill<uint16_t, FillU16>, FillCases(1 * MiB, 2));
  ExpectOutcomes(Fill<uint64_t, FillU64>, FillCases(1 * MiB, 8));
  ExpectOutcomes(Fill<U128, FillU128>, FillCases(1 * MiB, 16));
}

FAMILY_SUITE(AvxStreaming, AvxFamilies);

TYPED_TEST(AvxStreaming, FillsStreamBeyondTheCacheSizeAndCopiesNever) {
  ExpectOutcomes(Zero<TypeParam>, FillCases(2 * MiB, 4));
  ExpectOutcomes(Set<TypeParam>, FillCases(2 * MiB, 4));
  // Six times the cache size is still copied without a query.
  ExpectOutcomes(Copy<TypeParam>, {{3 * MiB, Cache512KiB, DoesNotAsk}});
}

#ifdef __linux__
FAMILY_SUITE(ProductStreaming, AllFamilies);

// Only whole blocks of four samples count, and only where both arrays are aligned for them.
TYPED_TEST(ProductStreaming, ByAConstantStreamsBeyondAFixedLengthInTheSseFamilies) {
  // The limit is in samples of 8 bytes, so it stands for 256 KiB with SSE2 and 512 KiB elsewhere.
  // No fake processor is needed, as the cache plays no part.
  constexpr int32_t Limit = Is<TypeParam, Sse2> ? 32768 : 65536;
  const GuardedArray<ComplexF32> src(Limit + 8, StartsAtGuardPage);
  const GuardedArray<ComplexF32> dst(Limit + 8, StartsAtGuardPage);
  const auto streams = [&](int32_t count, int32_t srcOffset, int32_t dstOffset) {
    return StreamsInto(reinterpret_cast<std::byte*>(dst.data()) + 64 * KiB, [&] {
      MulConstC32<TypeParam>(src.data() + srcOffset, {2, 3}, dst.data() + dstOffset, count);
    });
  };
  // Limit + 3 holds whole blocks for just Limit samples, which is not beyond it. A fourth sample
  // completes the next block.
  EXPECT_FALSE(streams(Limit + 3, 0, 0));
  EXPECT_EQ(streams(Limit + 4, 0, 0), SseFamily<TypeParam>);
  // From offset 1 one sample goes to the head. The 3 left over make no block, so it takes Limit +
  // 5 to stream.
  EXPECT_FALSE(streams(Limit + 4, 1, 1));  // the head does not count
  EXPECT_EQ(streams(Limit + 5, 1, 1), SseFamily<TypeParam>);
  // With src 8 bytes off a 16-byte boundary and dst on one, no head can align both.
  EXPECT_FALSE(streams(Limit + 4, 1, 0));
}
#endif

}  // namespace
}  // namespace dsp::test
