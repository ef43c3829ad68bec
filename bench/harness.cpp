/*
 * Times pieces of work against each other and prints the ratio. Compare passes a subject and its
 * yardstick to TimeInAlternation, which sizes a batch for each and then lets them take turns,
 * keeping the best time per call. MultiplyPeak and RandomBuffer supply a yardstick and the data.
 * Sections add themselves to the list in Section::All while the program starts, before main reads
 * it.
 */
#include "bench/harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <random>

#include "dsp/core/vector.h"

namespace dsp::bench {
namespace {

constexpr double BatchSeconds = 1e-3;
constexpr int Rounds = 25;

double TimeBatch(const Work& work, int64_t calls) {
  const auto start = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < calls; ++i) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int64_t CallsPerBatch(const Work& work) {
  work();  // the first call pays for cold caches and fresh pages
  // Doubles until a batch lasts a millisecond: work of 3 us stops at 512 calls, since 256 take
  // only 768 us.
  int64_t calls = 1;
  while (TimeBatch(work, calls) < BatchSeconds) calls *= 2;
  return calls;
}

}  // namespace

std::vector<double> TimeInAlternation(const std::vector<Work>& works) {
  std::vector<int64_t> calls(works.size());
  std::ranges::transform(works, calls.begin(), CallsPerBatch);
  std::vector<double> best(works.size(), std::numeric_limits<double>::infinity());
  for (int round = 0; round < Rounds; ++round) {
    // Interruptions only add time, so the minimum is the figure they disturb least.
    for (size_t i = 0; i < works.size(); ++i) best[i] = std::min(best[i], TimeBatch(works[i], calls[i]) / calls[i]);
  }
  return best;
}

void PrintHeading(const std::string& title, const std::string& yardstickName) {
  std::printf("\n%-52s %12s %18s %7s\n", title.c_str(), "us", (yardstickName + " us").c_str(), "speed");
}

void Compare(const std::string& label, const Work& subject, const Work& yardstick) {
  const std::vector<double> seconds = TimeInAlternation({subject, yardstick});
  std::printf("  %-50s %12.3f %18.3f %7.2f\n", label.c_str(), seconds[0] * 1e6, seconds[1] * 1e6,
              seconds[1] / seconds[0]);
}

Work MultiplyPeak(int64_t count) {
  // Seven chains and the factor fill the eight registers of 32-bit code. Where seven chains cannot hide the latency of
  // two multipliers, the fresh start of each chain lets the processor overlap one step with the next.
  constexpr int Chains = 7;
  constexpr int MultipliesPerChain = 4;
  // The division drops a remainder below 28: a count of 4096 gives 146 steps, or 4088
  // multiplications.
  return [steps = static_cast<int32_t>(count / (Chains * MultipliesPerChain))] {
    F32x4 factor = Broadcast<F32x4>(1.0f);
    KeepInRegisters(factor);
    for (int32_t step = 0; step < steps; ++step) {
      F32x4 products[Chains];
      DSP_UNROLL
      for (F32x4& product : products) asm volatile("movaps %1, %0" : "=x"(product) : "x"(factor));
      DSP_UNROLL
      for (int i = 0; i < Chains * MultipliesPerChain; ++i) {
        // The products are never read, so without volatile the compiler could delete the
        // multiplications. The index deals them out to the chains in turn.
        asm volatile("mulps %1, %0" : "+x"(products[i % Chains]) : "x"(factor));
      }
    }
  };
}

SampleBuffer RandomBuffer(int32_t count) {
  SampleBuffer buffer(MallocC32(count), FreeAligned);
  // The count is the seed, so runs repeat and buffers of equal length hold equal samples.
  std::minstd_rand random(count);
  std::uniform_real_distribution<float> uniform(-1, 1);
  std::generate_n(buffer.get(), count, [&] { return ComplexF32{uniform(random), uniform(random)}; });
  return buffer;
}

std::vector<const Section*>& Section::All() {
  // A local static is built on first use, so a Section in another source file can register
  // whatever the order of initialisation.
  static std::vector<const Section*> sections;
  return sections;
}

}  // namespace dsp::bench
