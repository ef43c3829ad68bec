/*
 * Compares the window kernels bit for bit with a scalar model of their recurrences. A Design
 * derives the kernel arguments from a window and its length, and from the same numbers computes
 * the expected result, so model and kernel start from identical roundings. ExpectWindowed then
 * runs the kernels from one buffer to another and afterwards in place. Real elements follow the
 * two-step recurrences and complex ones the one-step recurrences, except that long Blackman
 * windows use one step in extended precision for both.
 */
#include "dsp/design/window_kernels.h"

#include "dsp/design/windows.h"
#include "tests/design/reference.h"

namespace dsp::test {
namespace {

using Extended = long double;
using Weights = std::vector<Extended>;

constexpr double Alpha = -0.16;

// One window at one length: the arguments that its kernels take, and the weights with every rounding fixed.
struct Design {
  FirWindowKind kind;
  int32_t count;

  // The members below are computed from those above them, so their order matters. An odd window's
  // centre is not counted in `half`: 5 points give 2.
  int32_t half = count / 2;
  double step = 2.0 / (count - 1);
  // The cosines carry this amplitude from the start, so that a Hamming or Hann weight is just a
  // constant minus the cosine.
  double amplitude = kind == FirWindowHamming ? 0.46 : 0.5;
  double scaledCos = amplitude * std::cos(Turn / (count - 1));
  double twiceCos = 2 * std::cos(Turn / (count - 1));
  double twiceCosDoubled = 2 * std::cos(2 * Turn / (count - 1));
  bool extended = kind == FirWindowBlackman && count >= 1026;

  template <class Real>
  std::vector<Real> OneStepCosines() const {
    // The second value equals scaledCos in exact arithmetic, but is reached by a recurrence step
    // from the first, with that step's rounding.
    std::vector<Real> h = {amplitude, Real{twiceCos} * amplitude - scaledCos};
    for (int32_t n = 2; n < half; ++n) h.push_back(twiceCos * h[n - 1] - h[n - 2]);
    return h;
  }

  Doubles TwoStepCosines() const {
    const std::vector<Extended> seeds = OneStepCosines<Extended>();
    // The first four values are one-step results in extended precision, rounded to double once.
    // Those from index 4 on are overwritten by the two-step recurrence.
    Doubles h(seeds.begin(), seeds.end());
    for (int32_t n = 4; n < half; ++n) h[n] = twiceCosDoubled * h[n - 2] - h[n - 4];
    return h;
  }

  template <class Real>
  Weights FromCosines(const std::vector<Real>& cosines) const {
    Weights weights;
    for (const Real h : cosines) {
      // With h = cos/2, the double-angle formula turns the definition into (alpha + 1/2) − h −
      // 4·alpha·h². At the ends h is 0.5, and 0.34 − 0.5 + 0.16 gives 0.
      const Real blackman = ((Real{Alpha} + 0.5) - h) - h * h * (4 * Alpha);
      weights.push_back(kind == FirWindowBlackman ? blackman : (kind == FirWindowHamming ? 0.54 : 0.5) - h);
    }
    return weights;
  }

  Weights RunningSums(bool inPairs) const {
    Doubles w = {0, step};
    // In pairs, each value adds a doubled step to the one two places back, and an odd last value
    // adds a single step to its neighbour. For half = 5, values 2 and 3 form a pair and 4 stands
    // alone.
    for (int32_t n = 2; n < half; ++n) w.push_back(inPairs && n < half / 2 * 2 ? w[n - 2] + 2 * step : w[n - 1] + step);
    return {w.begin(), w.end()};
  }

  // `parts` is 1 for real elements and 2 for complex ones.
  Doubles Windowed(Doubles values, int parts) const {
    const Weights weights = kind == FirWindowBartlett ? RunningSums(parts == 1)
                            : extended                ? FromCosines(OneStepCosines<Extended>())
                                       : FromCosines(parts == 1 ? TwoStepCosines() : OneStepCosines<double>());
    for (int32_t i = 0; i < count * parts; ++i) {
      // The distance from the nearer end picks the weight, so 5 elements use 0, 1, 2, 1, 0. Both
      // parts of a complex element share one.
      const int32_t n = std::min(i / parts, count - 1 - i / parts);
      // Only the centre of an odd window gets here; it passes unchanged, and there may be no
      // weight stored for it.
      if (n == half) continue;
      // In extended precision the product is rounded to double just once. Rounding the weight
      // first would change some last bits.
      values[i] = extended ? static_cast<double>(values[i] * weights[n]) : values[i] * static_cast<double>(weights[n]);
    }
    return values;
  }

  void Apply(const double* src, double* dst) const {
    const int32_t last = count - 1;
    if (kind == FirWindowBartlett) {
      WinBartlettF64Kernel(src, src + last, dst, dst + last, count, step);
    } else if (kind == FirWindowBlackman) {
      WinBlackmanF64Kernel(src, src + last, dst, dst + last, count, Alpha, scaledCos, twiceCos, twiceCosDoubled);
    } else {
      const auto kernel = kind == FirWindowHamming ? WinHammingF64Kernel : WinHannF64Kernel;
      // These real kernels take the doubled-angle factor first, whereas the Blackman kernel takes
      // it last. All are doubles, so the compiler would not notice a swap.
      kernel(src, src + last, dst, dst + last, count, twiceCosDoubled, scaledCos, twiceCos);
    }
  }

  void Apply(const ComplexF64* src, ComplexF64* dst) const {
    const int32_t last = count - 1;
    if (kind == FirWindowBartlett) {
      WinBartlettC64Kernel(src, src + last, dst, dst + last, count, step);
    } else if (kind == FirWindowBlackman) {
      WinBlackmanC64Kernel(src, src + last, dst, dst + last, count, Alpha, scaledCos, twiceCos);
    } else {
      const auto kernel = kind == FirWindowHamming ? WinHammingC64Kernel : WinHannC64Kernel;
      kernel(src, src + last, dst, dst + last, count, scaledCos, twiceCos);
    }
  }

  // Through the entries wherever they reach the kernel, so that the cosines which they supply are tested too.
  void ApplyInPlace(double* data) const {
    // The entries refuse 2 points, and for 3 the tests in windows_test.cpp expect some ends to be
    // overwritten, not multiplied.
    if (count <= 3) return Apply(data, data);
    switch (kind) {
      case FirWindowBartlett: WinBartlettF64InPlaceSse2(data, count); break;
      case FirWindowBlackman: WinBlackmanAlphaF64InPlaceSse2(data, count, Alpha); break;
      case FirWindowHamming: WinHammingF64InPlaceSse2(data, count); break;
      case FirWindowHann: WinHannF64InPlaceSse2(data, count); break;
    }
  }

  void ApplyInPlace(ComplexF64* data) const {
    ComplexF64* last = data + count - 1;
    switch (kind) {
      case FirWindowBartlett: WinBartlettC64InPlaceKernel(data, last, half, step); break;
      case FirWindowBlackman: Apply(data, data); break;
      // The in-place kernels take the half length, and the two cosines in the opposite order to
      // the kernels with separate buffers.
      case FirWindowHamming: WinHammingC64InPlaceKernel(data, last, half, twiceCos, scaledCos); break;
      case FirWindowHann: WinHannC64InPlaceKernel(data, last, half, twiceCos, scaledCos); break;
    }
  }
};

template <class T>
void ExpectWindowed(const Design& design) {
  constexpr int Parts = std::is_same_v<T, ComplexF64> ? 2 : 1;
  const Doubles values = RandomDoubles(design.count * Parts);
  const Doubles expected = design.Windowed(values, Parts);
  // The placements are byte offsets: both buffers alike, either one shifted by a double, and a
  // source that is not even aligned for a double.
  for (const auto& [srcPlacement, dstPlacement] : {std::pair{0, 0}, {0, 8}, {8, 0}, {4, EndsAtGuardPage}}) {
    SCOPED_TRACE(testing::Message() << "window " << design.kind << " of " << design.count << " from " << srcPlacement
                                    << " to " << dstPlacement);
    const GuardedArray src(values, srcPlacement);
    const GuardedArray<double> dst(values.size(), dstPlacement);
    design.Apply(reinterpret_cast<const T*>(src.data()), reinterpret_cast<T*>(dst.data()));
    EXPECT_TRUE(SameBits(dst.Values(), expected));
    // This has to come last, since it overwrites the source.
    design.ApplyInPlace(reinterpret_cast<T*>(src.data()));
    EXPECT_TRUE(SameBits(src.Values(), expected));
  }
}

template <class T>
void ExpectEveryWindow() {
  for (const FirWindowKind kind : Windows) {
    // 2 and 3 points have a single weighted pair, and 1025 and 1026 lie on either side of the
    // Blackman window's change to extended precision.
    for (const int32_t count : {2, 3, 4, 5, 6, 7, 12, 23, 62, 256, 1025, 1026, 1027}) ExpectWindowed<T>({kind, count});
  }
}

TEST(WindowKernels, WeighRealElementsByTheRecurrencesInPairs) { ExpectEveryWindow<double>(); }

TEST(WindowKernels, WeighBothPartsOfComplexElementsByTheOneStepRecurrences) { ExpectEveryWindow<ComplexF64>(); }

}  // namespace
}  // namespace dsp::test
