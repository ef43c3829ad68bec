#include <cmath>

#include "dsp/core/alignment.h"
#include "dsp/design/window_kernels.h"
#include "dsp/design/window_shapes.h"

namespace dsp {
namespace {

constexpr int32_t Lanes = LaneCount<F64x4>;

// The counts from which Bartlett uses vectors, and from which it takes each half by itself in order to align them.
constexpr int32_t BartlettVectorsFrom = 19;
constexpr int32_t BartlettAlignsFrom = 225;

enum class Half { Lower, Upper, Both };

template <class V>
DSP_INLINE void Scale(double* position, V weights) {
  Store(position, Load<V>(position) * weights);
}

struct Window {
  double* data;
  int32_t count;

  // Applies w[n], or the four weights from w[n] on.
  template <Half H>
  void Weigh(int32_t n, double weight) const {
    if (H != Half::Upper) Scale(data + n, weight);
    if (H != Half::Lower) Scale(data + (count - 1 - n), weight);
  }

  template <Half H>
  void Weigh(int32_t n, F64x4 weights) const {
    if (H != Half::Upper) Scale(data + n, weights);
    if (H != Half::Lower) Scale(data + (count - Lanes - n), Reversed(weights));
  }
};

// The Bartlett weights from w[1] to the middle: `singles` points, blocks of vectors, and single points again.
template <Half H, int VectorsPerBlock = 1>
void Ramp(Window window, int32_t singles) {
  constexpr int32_t Block = VectorsPerBlock * Lanes;
  const double step = BartlettStep(window.count);
  const int32_t half = window.count / 2;
  double weight = 0;  // w[n − 1]
  int32_t n = 1;
  for (; n <= singles; ++n) window.Weigh<H>(n, weight += step);
  for (; half - n >= Block; n += Block, weight += Block * step) {
    DSP_UNROLL
    for (int32_t offset = 0; offset < Block; offset += Lanes) {
      const F64x4 stepsAhead = F64x4{1, 2, 3, 4} + static_cast<double>(offset);
      window.Weigh<H>(n + offset, MulAdd(stepsAhead, Broadcast<F64x4>(step), Broadcast<F64x4>(weight)));
    }
  }
  for (; n < half; ++n) window.Weigh<H>(n, weight += step);
}

int32_t ElementsPastBoundary(const double* position) {
  return BytesPastBoundary(position, sizeof(F64x4)) / static_cast<int32_t>(sizeof(double));
}

// h[n] = cos(nθ)/2 in the lanes (h[n], h[n + 1], h[n + 1], h[n]): a pair of the lower half beside its mirror image.
CosineRecurrence<F64x4> MirroredCosines(double angle) {
  const double cosine = std::cos(angle);
  const double h0 = BlackmanAmplitude;
  const double h1 = cosine * BlackmanAmplitude;
  const double h2 = cosine * cosine - 0.5;
  const double h3 = (2 * cosine * cosine - 1.5) * cosine;
  return {Broadcast<F64x4>(2 * std::cos(2 * angle)), F64x4{h0, h1, h1, h0}, F64x4{h2, h3, h3, h2}};
}

// Horner's form suits the family that fuses.
template <class Family>
F64x4 BlackmanWeights(F64x4 h, double alpha) {
  if constexpr (Is<Family, Avx>) return BlackmanWeight(h, alpha);
  const F64x4 slope = MulSub(h, Broadcast<F64x4>(-4 * alpha), Broadcast<F64x4>(1));
  return MulAdd(slope, h, Broadcast<F64x4>(alpha + 0.5));
}

}  // namespace

template <class Family>
void WinBartlettF64InPlaceKernel(double* data, int32_t count) {
  const Window window = {data, count};
  ClearEnds(data, count);
  if (count < BartlettVectorsFrom) {
    Ramp<Half::Lower>(window, count / 2 - 1);
    Ramp<Half::Upper>(window, count / 2 - 1);
  } else if (count < BartlettAlignsFrom) {
    Ramp<Half::Both>(window, 0);
  } else {
    Ramp<Half::Lower, 2>(window, Lanes - ElementsPastBoundary(data + 1));
    Ramp<Half::Upper, 2>(window, ElementsPastBoundary(data + count - 1));
  }
}
DSP_INSTANTIATE(WinBartlettF64InPlaceKernel<DSP_FAMILY>);

template <class Family>
void WinBlackmanF64InPlaceKernel(double* data, int32_t count, double alpha) {
  if (count == ShortestWindow) return ClearEnds(data, count);
  auto cosines = MirroredCosines(WindowAngle(count));
  int32_t n = 0;
  for (; n + 1 < (count - 1) / 2; n += 2) {
    double* low = data + n;
    double* high = data + (count - 2 - n);
    const F64x4 products = Join(Load<F64x2>(low), Load<F64x2>(high)) * BlackmanWeights<Family>(cosines.Take(), alpha);
    Store(low, LowHalf(products));
    Store(high, HighHalf(products));
  }
  const F64x4 lastWeights = BlackmanWeights<Family>(cosines.Take(), alpha);
  for (int lane = 0; n < count / 2; ++n, ++lane) Window{data, count}.Weigh<Half::Both>(n, lastWeights[lane]);
}
DSP_INSTANTIATE(WinBlackmanF64InPlaceKernel<DSP_FAMILY>);

}  // namespace dsp
