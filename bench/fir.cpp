// Whole calls of FirFilter.
#include "bench/harness.h"
#include "dsp/fir/filter.h"
#include "dsp/fir/multirate_init.h"
#include "dsp/fir/release.h"
#include "dsp/fir/single_rate_init.h"

namespace dsp::bench {
namespace {

constexpr int32_t SingleRateSamples = 24576;
// Passed in place of an FFT order to get the direct path that ComparePaths uses as its yardstick.
constexpr int32_t NoFftOrder = -1;

using Filter = std::shared_ptr<FirState>;

// The closure owns its buffers and a share of the filter, so the work stays valid after the
// function that built it returns. The buffers are made here, outside the timing.
template <class Family>
Work Filtering(const Filter& filter, int32_t iterations, int32_t inputs, int32_t outputs) {
  return [=, src = RandomBuffer(inputs), dst = RandomBuffer(outputs)] {
    FirFilter<Family>(src.get(), dst.get(), iterations, filter.get());
  };
}

// A complex product is four real ones, so each tap of each output costs one 128-bit multiplication.
void CompareMultirate(int32_t tapsLen, int32_t upFactor, int32_t downFactor, int32_t iterations) {
  // An iteration takes downFactor inputs and gives upFactor outputs, each of which uses tapsLen /
  // upFactor taps, so it costs tapsLen multiplications whatever the up factor. With 192 taps, up
  // 3, down 2 and 2048 iterations, 4096 samples become 6144 at 64 taps each: 393216
  // multiplications.
  FirState* state = nullptr;
  FirMrInit<Sse2>(&state, RandomBuffer(tapsLen).get(), tapsLen, upFactor, 0, downFactor, 0, nullptr);
  const Filter filter(state, FirFree);
  Compare(std::to_string(tapsLen) + " taps, up " + std::to_string(upFactor) + ", down " + std::to_string(downFactor) +
              ", " + std::to_string(iterations) + " iterations",
          Filtering<Sse2>(filter, iterations, iterations * downFactor, iterations * upFactor),
          MultiplyPeak(int64_t{iterations} * tapsLen));
}

template <class Family>
Work SingleRateFiltering(int32_t tapsLen, int32_t fftOrder) {
  FirState* state = nullptr;
  FirSrInit<Family>(&state, RandomBuffer(tapsLen).get(), tapsLen, nullptr, fftOrder);
  // At a single rate an iteration is one input and one output, so all three counts are equal.
  return Filtering<Family>(Filter(state, FirFree), SingleRateSamples, SingleRateSamples, SingleRateSamples);
}

void ComparePaths(int32_t tapsLen, int32_t fftOrder) {
  // RandomBuffer seeds itself with the count, so both filters of a pair get the same taps and
  // samples and differ only in their path.
  ForEachFamily([&]<class Family>(Family) {
    Compare(std::string(test::FamilyName<Family>()) + ", " + std::to_string(tapsLen) + " taps, blocks of " +
                std::to_string(1 << fftOrder),
            SingleRateFiltering<Family>(tapsLen, fftOrder), SingleRateFiltering<Family>(tapsLen, NoFftOrder));
  });
}

void Run() {
  PrintHeading("Multirate filter (one kernel serves all families)", "multiply peak");
  CompareMultirate(256, 1, 2, 6144);
  CompareMultirate(256, 1, 2, 1536);
  CompareMultirate(8, 1, 2, 6144);
  CompareMultirate(192, 3, 2, 2048);

  PrintHeading("Single-rate FFT path, " + std::to_string(SingleRateSamples) + " samples", "direct path");
  ComparePaths(16, 8);
  ComparePaths(256, 11);
  ComparePaths(4096, 14);
}

const Section section("fir", Run);

}  // namespace
}  // namespace dsp::bench
