/*
 * Replays in scalar code the order in which the real direct kernel adds its products, so that its
 * outputs can be compared bit for bit. `ModelOutput` chooses the order from the tap count, the
 * alignment of the output array and the place of the output in the call. A second test gives the
 * kernel empty arrays that fault on access.
 */
#include "dsp/fir/real_direct_kernel.h"

#include <numeric>

#include "dsp/core/alignment.h"
#include "tests/fir/direct_calls.h"

namespace dsp::test {
namespace {

// The sum of the products from `first` on, four at most.
float SumGroup(const std::vector<float>& p, size_t first) {
  const size_t left = p.size() - first;
  if (left >= 4) return (p[first] + p[first + 1]) + (p[first + 2] + p[first + 3]);
  return std::accumulate(p.begin() + first + 1, p.end(), p[first]);
}

float ModelOutput(const std::vector<float>& taps, const float* window, const OutputPlace& place) {
  std::vector<float> p(taps.size());
  for (size_t k = 0; k < p.size(); ++k) p[k] = window[k] * taps[p.size() - 1 - k];

  const bool alignable = IsAligned(place.dst, 4);
  const bool outputMajor = !alignable && p.size() > 4;
  // A `dst` 4 bytes past a 16-byte boundary has 12 bytes to go, so outputs 0 to 2 are summed in
  // turn.
  const bool leading = alignable && place.index < BytesToBoundary(place.dst, 16) / 4;
  // With more than four taps and a `dst` off the 4-byte grid, 18 outputs make four groups of four,
  // and outputs 16 and 17 are summed in turn.
  const bool trailing = outputMajor && place.index >= place.count - place.count % 4;
  if (leading || trailing) return std::accumulate(p.begin(), p.end(), 0.0f);

  float sum = SumGroup(p, 0);
  for (size_t k = 4; k < p.size(); k += 4) {
    // Seven taps on the output-major route end with (sum + p[6]) + (p[4] + p[5]) instead of adding
    // a finished group.
    sum = outputMajor && p.size() - k == 3 ? (sum + p[k + 2]) + (p[k] + p[k + 1]) : sum + SumGroup(p, k);
  }
  return sum;
}

TEST(RealDirectKernel, AddsInItsOrderAtEveryLengthAndAlignment) {
  std::deque<GuardedArray<FirDirectTapRecordF32>> records;
  std::vector<DirectFilter<float>> filters;
  for (int32_t tapsLen : {1, 2, 3, 4, 5, 6, 7, 8, 15}) {
    const std::vector<float> taps = RandomFloats(tapsLen, tapsLen);
    FirDirectTapRecordF32* own = records.emplace_back(tapsLen, StartsAtGuardPage).data();
    for (int32_t k = 0; k < tapsLen; ++k) std::fill_n(own[k].copies, 4, taps[k]);
    filters.push_back(
        {tapsLen,
         [=](const float* src, float* dst, int32_t count) { FirDirectKernelF32Sse2(own, src, dst, count, tapsLen); },
         [=](const float* window, const OutputPlace& place) { return ModelOutput(taps, window, place); }});
  }
  ExpectModelOutputs(filters, RandomFloats(DirectInputLen, 100), {EndsAtGuardPage, StartsAtGuardPage, 4, 8, 12, 3},
                     {0, 4, 8, 12, 1});
}

TEST(RealDirectKernel, TouchesNothingWithoutTapsOrOutputs) {
  const GuardedArray<FirDirectTapRecordF32> taps(0);  // these fault if they are touched
  const GuardedArray<float> samples(0);
  // The other count stays at 5, so a zero or negative value of either one has to stop the kernel
  // by itself.
  for (int32_t none : {0, -1}) {
    FirDirectKernelF32Sse2(taps.data(), samples.data(), samples.data(), none, 5);
    FirDirectKernelF32Sse2(taps.data(), samples.data(), samples.data(), 5, none);
  }
}

}  // namespace
}  // namespace dsp::test
