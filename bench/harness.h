// The benchmark's tools. Every figure is a ratio to a yardstick timed in alternation with its subject, so that the
// clock speed and the load of the machine cancel out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "dsp/core/allocator.h"
#include "tests/support/runnable.h"

namespace dsp::bench {

using Work = std::function<void()>;

/// Seconds per call of each piece of work: the best of many short batches, which take turns.
std::vector<double> TimeInAlternation(const std::vector<Work>& works);

/// Times the two and prints a row: the label, both times, and the subject's speed as a share of the yardstick's.
void Compare(const std::string& label, const Work& subject, const Work& yardstick);

/// Prints a title over the columns of Compare.
void PrintHeading(const std::string& title, const std::string& yardstickName);

/// The yardstick of the filters: `count` independent 128-bit multiplications and nothing else.
Work MultiplyPeak(int64_t count);

/// Calls `visit(Family{})` for each family that this processor can run.
template <class Visitor>
void ForEachFamily(Visitor visit) {
  const auto visitIfRunnable = [&]<class Family>(Family family) {
    if (test::CanRun<Family>()) visit(family);
  };
  std::apply([&](auto... family) { (visitIfRunnable(family), ...); }, std::tuple<Sse2, Sse3, Sse41, Avx, Avx2>{});
}

/// Random samples in [-1, 1) that start on a cache line.
using SampleBuffer = std::shared_ptr<ComplexF32[]>;
SampleBuffer RandomBuffer(int32_t count);

/// A named part of the benchmark. Defining one at namespace scope adds it to the program.
struct Section {
  Section(const char* sectionName, void (*sectionBody)()) : name(sectionName), run(sectionBody) {
    All().push_back(this);
  }
  static std::vector<const Section*>& All();

  std::string name;
  void (*run)();
};

}  // namespace dsp::bench
