#include "dsp/design/lowpass.h"

#include <cmath>

#include "dsp/core/allocator.h"
#include "dsp/core/memory.h"
#include "dsp/design/cosines.h"
#include "dsp/design/tap_sum.h"
#include "dsp/design/tone.h"
#include "dsp/design/windows.h"

namespace dsp {
namespace {

constexpr int32_t FewestTaps = 5;

// Only the lower half, and the centre tap of an odd count, are designed; the upper half is their mirror image.
struct Taps {
  double* data;
  int32_t count;

  int32_t Half() const { return count / 2; }
  bool HasCentre() const { return count % 2 != 0; }
  double* Centre() const { return data + Half(); }
  double* UpperHalf() const { return data + (count - Half()); }
};

// The phase from which a cosine gives sin(2π·cutoff·t), where t is a tap's distance from the centre: 1, 2, 3 and so on
// for an odd count, and ½, 1½, 2½ for an even one.
double StartPhase(Taps taps, double cutoff) {
  const double phase = taps.HasCentre() ? TwoPi * (cutoff < 0.25 ? 0.75 + cutoff : cutoff - 0.25) : (1.5 + cutoff) * Pi;
  return phase < TwoPi ? phase : 0.0;  // a cutoff just below 0.25 or 0.5 rounds up to a whole turn
}

// Fills the lower half, from the centre outward, with the sines divided by π·t.
void DivideByDistance(const double* sines, Taps taps) {
  double divisor = taps.HasCentre() ? Pi : Pi / 2;
  int32_t left = taps.Half();
  for (; left >= 2; left -= 2, sines += 2, divisor += TwoPi) {
    Store(taps.data + left - 2, Reversed(Load<F64x2>(sines) / F64x2{divisor, Pi + divisor}));
  }
  if (left > 0) Store(taps.data, Load<double>(sines) / divisor);
}

// The ideal response, with the upper half cleared because the window will read it. False if memory runs out.
template <class Family>
bool SampleIdealResponse(Taps taps, double cutoff) {
  const int32_t sineCount = taps.Half() + 1;
  auto* sines = reinterpret_cast<double*>(MallocC32(sineCount));
  if (sines == nullptr) return false;
  double phase = StartPhase(taps, cutoff);
  ToneF64<Family>(sines, sineCount, 1.0, cutoff, &phase, ToneRunning);
  DivideByDistance(sines, taps);
  FreeAligned(sines);

  if (taps.HasCentre()) Store(taps.Centre(), 2 * cutoff);
  ZeroC32<Family>(reinterpret_cast<ComplexF32*>(taps.UpperHalf()), taps.Half());
  return true;
}

template <class Family>
void ApplyWindow(Taps taps, int32_t windowKind) {
  switch (windowKind) {
    case FirWindowBartlett: WinBartlettF64InPlace<Family>(taps.data, taps.count); break;
    case FirWindowBlackman: WinBlackmanF64InPlace<Family>(taps.data, taps.count); break;
    case FirWindowHamming: WinHammingF64InPlace<Family>(taps.data, taps.count); break;
    case FirWindowHann: WinHannF64InPlace<Family>(taps.data, taps.count); break;
    default: break;
  }
}

// The gain at zero frequency that the taps will have once they are mirrored.
template <class Family>
double GainAtZero(Taps taps) {
  const double halfSum = SumOfTaps<Family>(taps.data, taps.Half());
  if (!taps.HasCentre()) return halfSum + halfSum;
  const double centre = Load<double>(taps.Centre());
  return Is<Family, Avx2> ? MulAdd(halfSum, 2.0, centre) : centre + halfSum + halfSum;
}

void ScaleAndMirror(Taps taps, double scale) {
  if (taps.HasCentre()) Store(taps.Centre(), Load<double>(taps.Centre()) * scale);
  for (int32_t k = 0; k < taps.Half(); ++k) {
    const double tap = Load<double>(taps.data + k) * scale;
    Store(taps.data + k, tap);
    Store(taps.data + (taps.count - 1 - k), tap);
  }
}

}  // namespace

template <class Family>
DspStatus FirDesignLowpass(double cutoff, double* taps, int32_t tapCount, int32_t windowKind, int32_t normalise) {
  if (taps == nullptr) return StatusNullPointer;
  if (tapCount < FewestTaps) return StatusBadLength;
  if (!(cutoff > 0 && cutoff < 0.5)) return StatusBadLength;

  const Taps design = {taps, tapCount};
  if (!SampleIdealResponse<Family>(design, cutoff)) return StatusNullPointer;
  ApplyWindow<Family>(design, windowKind);
  const double scale = normalise != 0 ? 1 / std::fabs(GainAtZero<Family>(design)) : 1.0;
  if (!std::isfinite(scale)) return StatusBadLength;
  ScaleAndMirror(design, scale);
  return StatusOk;
}
DSP_INSTANTIATE(FirDesignLowpass<DSP_FAMILY>);

}  // namespace dsp
