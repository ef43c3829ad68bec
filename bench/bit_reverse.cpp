// The permutations on the path of the large transforms, against a plain copy of the same samples.
#include "dsp/fft/common/bit_reverse.h"

#include <cstring>

#include "bench/harness.h"
#include "dsp/fft/common/bit_reverse_tables.h"

namespace dsp::bench {
namespace {

// Builds the table before any timing, so only the permutation itself is measured. Both pieces of
// work write the same destination and cover count * 8 bytes, 8 KiB at order 10.
template <class Table>
void CompareWithCopy(const std::string& name, int32_t order, auto permute) {
  std::vector<int32_t> table(Table::Words(order));
  Table::Build(order, table.data());
  const int32_t count = 1 << order;
  const SampleBuffer src = RandomBuffer(count);
  const SampleBuffer dst = RandomBuffer(count);
  Compare(
      name + ", order " + std::to_string(order), [&] { permute(src.get(), dst.get(), count, table.data()); },
      [&] { std::memcpy(dst.get(), src.get(), count * sizeof(ComplexF32)); });
}

// Drops the source argument, so a routine that takes only data, count and table fits the
// four-argument call in CompareWithCopy. Each call permutes what the previous one left in the
// destination, as only the time matters.
auto InPlace(decltype(BitReverseInPlaceC32) permute) {
  return [permute](const ComplexF32* /*src*/, auto... arguments) { permute(arguments...); };
}

void Run() {
  PrintHeading("Bit reversal", "memcpy");
  for (int32_t order : {10, 12}) CompareWithCopy<BitRevSwapList>("tile", order, InPlace(BitReverseTileC32));
  for (int32_t order : {15, 16, 18}) {
    CompareWithCopy<BitRevPartnerTable>("in place", order, InPlace(BitReverseInPlaceC32));
    CompareWithCopy<BitRevPartnerTable>("out of place", order, BitReverseC32);
  }
}

const Section section("bit-reverse", Run);

}  // namespace
}  // namespace dsp::bench
