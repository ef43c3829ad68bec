/*
 * Runs the fill routines over a guarded arena of 0xFF bytes and checks the returned pointer, the
 * repeated element and the bytes around the range. The two FillOf overloads hide the element type
 * behind one signature, so ExpectFills can drive routines of different widths with byte lengths
 * and byte offsets. It blanks the range again after each run, so a run starts from the same arena
 * as the one before.
 */
#include "dsp/core/fill.h"

#include <cstring>
#include <functional>

#include "tests/core/bytes.h"
#include "tests/support/families.h"
#include "tests/support/guarded_array.h"

namespace dsp::test {
namespace {

// A fill, with the bytes that it is to repeat.
struct Fill {
  Bytes element;
  std::function<void*(void* dst, int32_t count)> run;
};

template <class Element>
Fill FillOf(void* (&routine)(Element, void*, int32_t)) {
  // The same random bytes become the argument and the expected pattern, which works for a 16-byte
  // vector as well as for an integer.
  const Bytes element = RandomBytes(sizeof(Element));
  Element value;
  std::memcpy(&value, element.data(), sizeof value);
  return {element, std::bind_front(routine, value)};
}

// A zero fill counts in bytes, so its pattern is a single zero byte.
Fill FillOf(void* (&zero)(void*, int32_t)) { return {Bytes(1), zero}; }

// Runs the fill at each offset from a cache line, over as many elements as each byte length holds.
void ExpectFills(const Fill& fill, const std::vector<int32_t>& lengths, const std::vector<int32_t>& offsets) {
  constexpr int32_t Margin = 128;
  const int32_t width = fill.element.size();
  const Bytes blank(std::ranges::max(lengths) + 2 * Margin, std::byte{0xFF});
  const GuardedArray arena(blank, StartsAtGuardPage);
  for (int32_t length : lengths) {
    // A 16-byte element given lengths from 1 to 200 runs only at 16, 32 and so on up to 192.
    if (length % width != 0) continue;
    for (int32_t offset : offsets) {
      std::byte* dst = arena.data() + offset;
      const bool returnsDst = fill.run(dst, length / width) == dst;
      // If the first element is right and the range equals itself one element further on, each
      // element equals the one before it. A length of one element makes the second comparison
      // empty.
      const bool repeats =
          std::memcmp(dst, fill.element.data(), width) == 0 && std::memcmp(dst, dst + width, length - width) == 0;
      // Blanking the range before the comparison means that a byte that still differs lies outside
      // it.
      std::memcpy(dst, blank.data(), length);
      const bool keepsToItsRange = std::memcmp(arena.data(), blank.data(), offset + length + Margin) == 0;
      ASSERT_TRUE(returnsDst && repeats && keepsToItsRange)
          << length << " bytes at " << offset << " in elements of " << width << ": " << returnsDst << repeats
          << keepsToItsRange;
    }
  }
}

const std::vector<int32_t> EveryOffset = Sequence(0, 31);

// The remainders of these lengths and offsets set and clear every bit of a head and a tail.
std::vector<int32_t> LengthsPast(int32_t base) { return {base + 64, base + 112, base + 124, base + 127}; }
const std::vector<int32_t> SomeOffsets = {0, 1, 2, 4, 8, 28};

std::vector<Fill> SseFills() {
  return {FillOf(ZeroBytesSse2), FillOf(FillU16Sse2), FillOf(FillU32Sse2), FillOf(FillU64Sse2), FillOf(FillU128Sse2)};
}

TEST(SseFill, RepeatsItsElementAtEveryLengthAndAlignment) {
  for (const Fill& fill : SseFills()) ExpectFills(fill, Sequence(1, 200), EveryOffset);
}

TEST(SseFill, RepeatsItInLongRangesWithAndWithoutStreaming) {
  for (uint8_t cache : {Cache512KiB, Cache4MiB}) {
    const ProcessorWithCache processor(cache);
    // Which lengths run depends on the width: past 1 MiB, 127 suits only single bytes, 124 stops
    // at four-byte elements, and the 16-byte fill keeps 64 and 112.
    for (const Fill& fill : SseFills()) ExpectFills(fill, LengthsPast(1 * MiB), SomeOffsets);
  }
}

using OneAvxCode = testing::Types<Avx>;
// These fills take no family parameter, so one type is enough.
FAMILY_SUITE(AvxFill, OneAvxCode);

TYPED_TEST(AvxFill, RepeatsItsElementAtEveryLengthAndAlignment) {
  for (const Fill& fill : {FillOf(ZeroBytesAvx), FillOf(FillU8Avx), FillOf(FillU16Avx), FillOf(FillU32Avx)}) {
    ExpectFills(fill, Sequence(1, 550, {32767, 32768, 32772, 32799, 32832, 32862}), EveryOffset);
  }
}

FAMILY_SUITE(StreamingFill, AvxFamilies);

TYPED_TEST(StreamingFill, RepeatsItsElementWithAndWithoutStreaming) {
  for (const Fill& fill : {FillOf(ZeroBytesStream<TypeParam>), FillOf(FillU32Stream<TypeParam>)}) {
    const ProcessorWithCache processor(Cache512KiB);
    ExpectFills(fill, {100, 2 * MiB}, {0, 1});
    ExpectFills(fill, LengthsPast(2 * MiB), SomeOffsets);
  }
}

}  // namespace
}  // namespace dsp::test
