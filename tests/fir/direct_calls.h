// Runs a direct kernel, complex or real, over the lengths and alignments at which its paths part.
#pragma once

#include <deque>
#include <functional>

#include "tests/support/guarded_array.h"
#include "tests/support/signals.h"

namespace dsp::test {

/// Where an output stands in its call.
struct OutputPlace {
  int32_t index;
  int32_t count;
  const void* src;
  const void* dst;
};

/// A kernel with its taps, and a model of the output that it makes of a window.
template <class Sample>
struct DirectFilter {
  int32_t tapsLen;
  std::function<void(const Sample* src, Sample* dst, int32_t count)> run;
  std::function<Sample(const Sample* window, const OutputPlace& place)> model;
};

/// The inputs that a filter of up to 16 taps needs in these calls.
inline constexpr int32_t DirectInputLen = 64;

/// Expects every filter to equal its model bit for bit, and to stay inside its arrays, wherever they are placed.
template <class Sample>
void ExpectModelOutputs(const std::vector<DirectFilter<Sample>>& filters, const std::vector<Sample>& input,
                        std::initializer_list<int> srcPlacements, std::initializer_list<int> dstPlacements) {
  for (int32_t count : {0, 1, 2, 3, 4, 7, 8, 9, 18, 31, 46}) {
    std::deque<GuardedArray<Sample>> outputs;
    for (int placement : dstPlacements) outputs.emplace_back(count, placement);

    for (const DirectFilter<Sample>& filter : filters) {
      const std::vector<Sample> span(input.begin(), input.begin() + (count == 0 ? 0 : count + filter.tapsLen - 1));
      for (int srcPlacement : srcPlacements) {
        const GuardedArray src(span, srcPlacement);
        for (const GuardedArray<Sample>& dst : outputs) {
          std::vector<Sample> expected(count);
          for (int32_t i = 0; i < count; ++i) expected[i] = filter.model(&span[i], {i, count, src.data(), dst.data()});
          std::memset(dst.data(), 0xFF, count * sizeof(Sample));
          filter.run(src.data(), dst.data(), count);
          ASSERT_TRUE(SameBits(dst.Values(), expected))
              << filter.tapsLen << " taps from " << static_cast<void*>(src.data()) << " to "
              << static_cast<void*>(dst.data());
        }
      }
    }
  }
}

}  // namespace dsp::test
