// Transforms too large for a reference array. Their input is a chirp, which fills every point and every bin and whose
// transform is known in closed form:
//
//   x[n] = exp(iπ·(n² + 2·s·n)/N)   has   X[k] = √N · exp(iπ/4) · exp(−iπ·(k ∓ s)²/N),   − forward and + inverse.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "tests/fft/fft_family.h"
#include "tests/support/families.h"
#include "tests/support/guarded_array.h"
#include "tests/support/signals.h"

namespace dsp::test {
namespace {

using enum Direction;

constexpr int64_t Shift = 12345;
constexpr double Tolerance = 3e-7;
constexpr bool Is64Bit = sizeof(void*) == 8;

// exp(iπ·m/N) as the product of two table entries, which is as exact as a sine and far quicker.
class HalfTurns {
 public:
  explicit HalfTurns(int64_t length) : length_(length) {
    for (int64_t m = 0; m < FineSteps; ++m) fine_.push_back(std::polar(1.0, std::numbers::pi * m / length));
    for (int64_t m = 0; m < 2 * length; m += FineSteps) {
      coarse_.push_back(std::polar(1.0, std::numbers::pi * m / length));
    }
  }

  Exact operator()(int64_t m) const {
    const auto turn = static_cast<uint32_t>(m & (2 * length_ - 1));
    return coarse_[turn / FineSteps] * fine_[turn % FineSteps];
  }

 private:
  static constexpr uint32_t FineSteps = 1 << 14;
  int64_t length_;
  ExactSamples fine_;
  ExactSamples coarse_;
};

double ChirpError(const FftFamily& fft, Direction direction, const FftSpecC32* spec, ComplexF32* src, ComplexF32* dst) {
  const int64_t length = int64_t{1} << spec->order;
  const HalfTurns turns(length);
  for (int64_t n = 0; n < length; ++n) {
    const std::complex<float> x(turns(n * (n + 2 * Shift)));
    src[n] = {x.real(), x.imag()};
  }
  EXPECT_EQ(fft.Transform(direction, src, dst, spec, nullptr), StatusOk);

  const double magnitude = std::sqrt(length) * (direction == Inverse ? spec->scaleFactor : 1);
  double errorEnergy = 0;
  for (int64_t k = 0; k < length; ++k) {
    const int64_t shifted = direction == Forward ? k - Shift : k + Shift;
    errorEnergy += std::norm(Widen(dst[k]) - magnitude * turns(length / 4 - shifted * shifted));
  }
  return std::sqrt(errorEnergy / length) / magnitude;
}

// Forward, aligned and unscaled; then inverse, misaligned, scaled and in place.
void ExpectChirpRight(const FftFamily& fft, int32_t order, bool forwardOutOfPlace) {
  const size_t length = size_t{1} << order;
  const SpecHandle spec = fft.MakeSpec(order, 0.375f);
  spec->invScaleFlag = 1;
  const GuardedArray<ComplexF32> data(length + 1, 0);
  const GuardedArray<ComplexF32> other(forwardOutOfPlace ? length : 0);

  const double forward =
      ChirpError(fft, Forward, spec.get(), forwardOutOfPlace ? other.data() : data.data(), data.data());
  const double inverse = ChirpError(fft, Inverse, spec.get(), data.data() + 1, data.data() + 1);
  EXPECT_LE(forward, Tolerance);
  EXPECT_LE(inverse, Tolerance);
  std::printf("order %d: relative errors %.2e forward, %.2e inverse\n", order, forward, inverse);
}

template <class Family>
constexpr int32_t FirstRecursingOrder = AvxFamily<Family>   ? 27
                                        : Is<Family, Sse41> ? 26
                                                            : 24;

FAMILY_SUITE(HeavyChirp, AllFamilies);

TYPED_TEST(HeavyChirp, Order23) { ExpectChirpRight(FftOf<TypeParam>, 23, true); }

TYPED_TEST(HeavyChirp, FirstOrderWhoseRowsRecurse) {
  constexpr int32_t Order = FirstRecursingOrder<TypeParam>;
  if (!Is64Bit && Order > 24) GTEST_SKIP() << "left to the 64-bit build, which has the room";
  ExpectChirpRight(FftOf<TypeParam>, Order, true);
}

// Needs 13 GiB and several minutes: run it with --gtest_also_run_disabled_tests after a change to the large transforms.
TYPED_TEST(HeavyChirp, DISABLED_EveryHigherOrder) {
  for (int32_t order = 24; order <= FftMaxOrder; ++order) ExpectChirpRight(FftOf<TypeParam>, order, false);
}

}  // namespace
}  // namespace dsp::test
