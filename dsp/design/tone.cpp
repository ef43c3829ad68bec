/*
 * Writes a cosine tone and hands back the phase at which the next call goes on. ToneF64 checks its
 * arguments, packs the constants into a Tone and passes it to one of two fillers. Both start a
 * recurrence from two std::cos samples; one runs it over the whole array, the other starts afresh
 * for each block.
 */
#include "dsp/design/tone.h"

#include <cmath>

#include "dsp/design/cosines.h"

namespace dsp {
namespace {

constexpr int32_t SamplesPerBlock = 2048;
constexpr double TurnsPerRadian = std::numbers::inv_pi / 2;

struct Tone {
  double magnitude;
  double phaseStep;
  double startPhase;
  double twiceCosStep;

  double PhaseAt(int32_t index) const { return MulAdd(static_cast<double>(index), phaseStep, startPhase); }
  double SampleAt(int32_t index) const { return std::cos(PhaseAt(index)) * magnitude; }

  // The samples from `index` on, anchored on two cosines of the standard library.
  CosineRecurrence<double> From(int32_t index) const { return {twiceCosStep, SampleAt(index), SampleAt(index + 1)}; }
};

bool IsPhase(double angle) { return angle >= 0 && angle < TwoPi; }

// Rounding can leave a whole number of turns just outside the range, on either side.
double Wrap(double angle) {
  const double wrapped = NegMulAdd(std::floor(angle * TurnsPerRadian), TwoPi, angle);
  return IsPhase(wrapped) ? wrapped : 0.0;
}

void FillRunning(double* dst, int32_t count, const Tone& tone) {
  // 2·cos 2d = (2·cos d)² − 2, because each lane of a pair moves two samples at a time.
  const double twoStepFactor = MulSub(tone.twiceCosStep, tone.twiceCosStep, 2.0);
  auto pairs = InPairs(tone.From(0), twoStepFactor);
  for (; count >= 2; count -= 2, dst += 2) Store(dst, pairs.Take());
  if (count > 0) Store(dst, pairs.Take()[0]);
}

void FillInBlocks(double* dst, int32_t count, const Tone& tone) {
  const double square = tone.twiceCosStep * tone.twiceCosStep;
  // 2·cos 4d from s = (2·cos d)², as s·(s − 4) + 2. For d = 60°, s is 1 and the factor is −1,
  // which is 2·cos 240°.
  const double fourStepFactor = MulAdd(square, square - 4.0, 2.0);
  for (int32_t start = 0; start < count;) {
    const int32_t length = count - start < SamplesPerBlock ? count - start : SamplesPerBlock;
    auto seeds = tone.From(start);
    for (int32_t i = 0; i < length && i < ToneKernelSeeds; ++i) Store(dst + start + i, seeds.Take());
    // The kernel needs eight samples before its array and at least one to write. A count of 2049
    // thus gives a kernel run of 2040, and then a block that is one lone seed.
    if (length > ToneKernelSeeds) {
      ToneKernelF64(dst + start + ToneKernelSeeds, length - ToneKernelSeeds, fourStepFactor);
    }
    start += length;
  }
}

}  // namespace

template <class Family>
DspStatus ToneF64(double* dst, int32_t count, double magnitude, double frequency, double* phase, int32_t hint) {
  if (phase == nullptr) return StatusNullPointer;
  if (!(magnitude > 0)) return StatusBadToneMagnitude;
  if (!(frequency >= 0 && frequency < 0.5)) return StatusBadToneFrequency;
  if (!IsPhase(*phase)) return StatusBadTonePhase;
  if (dst == nullptr) return StatusNullPointer;
  if (count <= 0) return StatusBadLength;

  const double phaseStep = frequency * TwoPi;
  // The tone holds its own copy of the start phase, so `*phase` can be overwritten before the
  // samples are made.
  const Tone tone = {magnitude, phaseStep, *phase, 2 * std::cos(phaseStep)};
  *phase = Wrap(tone.PhaseAt(count));
  if (hint == ToneInBlocks) {
    FillInBlocks(dst, count, tone);
  } else {
    FillRunning(dst, count, tone);
  }
  return StatusOk;
}
DSP_INSTANTIATE(ToneF64<DSP_FAMILY>);

}  // namespace dsp
