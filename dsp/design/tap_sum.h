// The sum of an array of doubles. Each family adds in an order of its own, which decides the last bits of the result.
#pragma once

#include "dsp/core/alignment.h"
#include "dsp/core/vector.h"

namespace dsp {

/// A sum under way, and the terms that it has yet to take.
struct RunningSum {
  double total;
  const double* next;
  int32_t left;

  /// Moves past `count` terms, and returns where they lie.
  DSP_INLINE const double* Take(int32_t count) {
    left -= count;
    next += count;
    return next - count;
  }

  DSP_INLINE void AddAscending(int32_t count) {
    for (; count > 0; --count) total += Load<double>(Take(1));
  }

  DSP_INLINE void AddRestDescending() {
    while (left > 0) total += Load<double>(next + --left);
  }

  /// Adds every whole block of four vectors, each into a partial sum of its own.
  template <class V>
  DSP_INLINE void AddVectorBlocks() {
    V sums[4] = {V{total}};
    while (left >= 4 * LaneCount<V>) {
      DSP_UNROLL
      for (V& sum : sums) sum += Load<V>(Take(LaneCount<V>));
    }
    total = SumOfLanes((sums[0] + sums[1]) + (sums[2] + sums[3]));
  }

  /// Adds every whole vector, into one partial sum.
  template <class V>
  DSP_INLINE void AddVectors() {
    V sum = {total};
    while (left >= LaneCount<V>) sum += Load<V>(Take(LaneCount<V>));
    total = SumOfLanes(sum);
  }

  /// Adds every whole block of eight terms into five scalar sums, of which the middle three take two terms each.
  DSP_INLINE void AddScalarBlocks() {
    constexpr int SumOfTerm[] = {0, 1, 2, 3, 4, 1, 2, 3};
    constexpr int32_t Block = std::extent_v<decltype(SumOfTerm)>;
    double sums[5] = {total};
    while (left >= Block) {
      DSP_UNROLL
      for (const int sum : SumOfTerm) sums[sum] += Load<double>(Take(1));
    }
    total = sums[0] + sums[1] + sums[2] + sums[3] + sums[4];
  }
};

/// Single terms up to a vector boundary, blocks of vectors if one fits, and single terms again.
template <class Family>
DSP_INLINE double SumInVectors(RunningSum sum) {
  const int32_t head = ElementsToBoundary(sum.next, sizeof(WideF64));
  if (IsAligned(sum.next, sizeof(double)) && sum.left - head >= 4 * LaneCount<WideF64>) {
    sum.AddAscending(head);
    sum.AddVectorBlocks<WideF64>();
    if constexpr (Is<Family, Avx2>) sum.AddVectors<WideF64>();
  }
  sum.AddAscending(sum.left);
  return sum.total;
}

DSP_INLINE double SumInScalars(RunningSum sum) {
  sum.AddScalarBlocks();
  sum.AddRestDescending();
  return sum.total;
}

/// The sum of `count` taps, at least one, at any alignment.
template <class Family>
DSP_INLINE double SumOfTaps(const double* taps, int32_t count) {
  const RunningSum sum = {Load<double>(taps), taps + 1, count - 1};
  return Is<Family, Sse3> ? SumInScalars(sum) : SumInVectors<Family>(sum);
}

}  // namespace dsp
