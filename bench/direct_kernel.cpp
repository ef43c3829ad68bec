// The complex direct kernels. A tap costs each output one 128-bit multiplication, or half a 256-bit one, so the AVX
// families can reach twice the peak.
#include "dsp/fir/direct_kernel.h"

#include "bench/harness.h"

namespace dsp::bench {
namespace {

constexpr int32_t Outputs = 1024;

template <int32_t TapsLen>
void CompareFamilies() {
  const SampleBuffer taps = RandomBuffer(TapsLen);
  const SampleBuffer src = RandomBuffer(Outputs + TapsLen - 1);
  const SampleBuffer dst = RandomBuffer(Outputs);
  alignas(16) FirDirectTapRecord records[TapsLen];
  for (int32_t i = 0; i < TapsLen; ++i) records[i] = MakeDirectTapRecord(taps[i]);

  ForEachFamily([&]<class Family>(Family) {
    Compare(
        std::string(test::FamilyName<Family>()) + ", " + std::to_string(TapsLen) + " taps",
        [&] { FirDirectKernel<Family>(records, src.get(), dst.get(), Outputs, TapsLen); },
        MultiplyPeak(int64_t{Outputs} * TapsLen));
  });
}

void Run() {
  PrintHeading("FirDirectKernel, " + std::to_string(Outputs) + " outputs", "multiply peak");
  CompareFamilies<4>();
  CompareFamilies<64>();
}

const Section section("direct", Run);

}  // namespace
}  // namespace dsp::bench
