/*
 * Provides the reference and the harness for the filter tests. Resampled computes the outputs
 * directly from the definition, and FilterInCalls pushes the same input through a real filter in
 * pieces, with the arrays laid against guard pages, off alignment or on top of each other.
 * InputFor sizes the input to match the calls.
 */
#include "tests/fir/streams.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "tests/support/guarded_array.h"

namespace dsp::test {
namespace {

// Whole pages, so that both ends lie at a guard page. They are mapped once, as that is slow.
constexpr size_t RoomSamples = 32768;

ComplexF32* Place(const GuardedArray<ComplexF32>& room, size_t count, Arrays arrays) {
  if (arrays == Arrays::StartAtGuardPage) return room.data();
  // The last sample ends at the guard page, for InPlace too. OffAlignment moves back one float,
  // half a sample. `count` must not exceed the room.
  auto* atEnd = reinterpret_cast<float*>(room.data() + room.size() - count);
  return reinterpret_cast<ComplexF32*>(arrays == Arrays::OffAlignment ? atEnd - 1 : atEnd);
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const Shape& shape) {
  return stream << shape.tapsLen << " taps, up " << shape.up << " phase " << shape.upPhase << ", down " << shape.down
                << " phase " << shape.downPhase;
}

std::vector<Shape> MultirateShapes(int randomCount) {
  std::vector<Shape> shapes = {{8, 1, 0, 2, 0},  {256, 1, 0, 2, 0}, {1, 1, 0, 1, 0},     {10, 3, 1, 2, 1},
                               {13, 2, 0, 5, 0}, {3, 5, 0, 1, 0},   {9, 4, 1, 3, 1},     {1, 7, 6, 3, 0},
                               {27, 1, 0, 3, 2}, {2, 3, 0, 97, 96}, {75, 64, 63, 63, 0}, {101, 2, 1, 1, 0}};
  // The default seed makes the random shapes the same on every run. Phases are drawn below their
  // own factor, and even rounds keep to 12 taps at most.
  std::minstd_rand random;
  const auto below = [&](int32_t limit) { return static_cast<int32_t>(random() % limit); };
  for (int i = 0; i < randomCount; ++i) {
    const int32_t up = 1 + below(7);
    const int32_t down = 1 + below(9);
    shapes.push_back({1 + below(i % 2 == 0 ? 12 : 90), up, below(up), down, below(down)});
  }
  return shapes;
}

Filter NewMultirate(MultirateInitFunction* init, const Shape& shape, const Samples& taps, const Samples& history) {
  FirState* state = nullptr;
  EXPECT_EQ(init(&state, taps.data(), shape.tapsLen, shape.up, shape.upPhase, shape.down, shape.downPhase,
                 history.empty() ? nullptr : history.data()),
            StatusOk);
  return Filter(state);
}

ExactSamples Resampled(const Shape& shape, const Samples& taps, const Samples& history, const Samples& input) {
  Samples stream(shape.HistoryLen());
  // Writing from the back turns the newest-first history round, so its newest sample lies just
  // before the input. An empty history leaves zeros, and one longer than HistoryLen() would not
  // fit.
  std::ranges::copy(history, stream.rbegin());
  stream.insert(stream.end(), input.begin(), input.end());

  ExactSamples outputs(input.size() / shape.down * shape.up);
  for (size_t i = 0; i < outputs.size(); ++i) {
    // The fine time since stream[0]. A tap meets a sample wherever it leaves a multiple of `up`.
    const int64_t time =
        static_cast<int64_t>(i) * shape.down + shape.downPhase - shape.upPhase + shape.HistoryLen() * shape.up;
    // For 10 taps, up 3 phase 1, down 2 phase 1, the history is 4 long and output 0 has time 0 + 1
    // - 1 + 12 = 12: taps 0, 3, 6 and 9 meet samples 4, 3, 2 and 1. Output 1 has time 14, so taps
    // 2, 5 and 8 meet samples 4, 3 and 2.
    auto sample = static_cast<size_t>(time / shape.up);
    for (auto tap = static_cast<size_t>(time % shape.up); tap < taps.size(); tap += shape.up) {
      outputs[i] += Widen(taps[tap]) * Widen(stream.at(sample--));
    }
  }
  return outputs;
}

Samples FilterInCalls(FilterFunction* filter, FirState* state, const Shape& shape, const Samples& input,
                      const std::vector<int32_t>& calls, Arrays arrays) {
  static const GuardedArray<ComplexF32> srcRoom(RoomSamples);
  static const GuardedArray<ComplexF32> dstRoom(RoomSamples);
  Samples output;
  auto next = input.begin();
  for (int32_t iterations : calls) {
    const int32_t inputs = iterations * shape.down;
    const int32_t outputs = iterations * shape.up;
    const bool inPlace = arrays == Arrays::InPlace;
    ComplexF32* src = Place(srcRoom, inPlace ? std::max(inputs, outputs) : inputs, arrays);
    ComplexF32* dst = inPlace ? src : Place(dstRoom, outputs, arrays);
    // This must come before the input is copied, because in place it would wipe the input. An
    // output the filter fails to write stays NaN.
    std::fill_n(dst, outputs, ComplexF32{NAN, NAN});
    std::copy_n(next, inputs, src);
    next += inputs;
    EXPECT_EQ(filter(src, dst, iterations, state), StatusOk);
    output.insert(output.end(), dst, dst + outputs);
  }
  return output;
}

Samples InputFor(const Shape& shape, const std::vector<int32_t>& calls) {
  // An iteration takes `down` inputs, so calls of 2 and 3 iterations with down 3 need 15 samples,
  // just what FilterInCalls consumes.
  return RandomSamples(std::accumulate(calls.begin(), calls.end(), 0) * shape.down, 3);
}

}  // namespace dsp::test
