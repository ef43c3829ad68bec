#include "dsp/fir/single_rate_init.h"

#include <algorithm>

#include "dsp/core/arithmetic.h"
#include "dsp/fft/spec_init.h"
#include "dsp/fft/transform.h"
#include "dsp/fir/block_layout.h"
#include "dsp/fir/direct_kernel.h"

namespace dsp {
namespace {

// The block with its record filled in, or null. `spec` is null for a filter without an FFT path.
template <class Family>
FirState* NewBlock(int32_t tapsLen, FftSpecC32* spec) {
  const int64_t stageLen = RoundUp(int64_t{tapsLen}, FirSrStagedOutputsStep);
  const int32_t fftLen = spec == nullptr ? 0 : 1 << spec->order;
  const int32_t fftWorkBytes = spec == nullptr ? 0 : std::max(spec->workBytes, 0);

  BlockLayout layout;
  const auto records = layout.Append<FirDirectTapRecord>(tapsLen, CacheLineBytes);
  const auto delayLine = layout.Append<ComplexF32>(tapsLen + stageLen, CacheLineBytes);
  const auto workArea = layout.Append<ComplexF32>(FirSrWorkAreaLen<Family>, CacheLineBytes);
  const auto tapsSpectrum = layout.Append<ComplexF32>(fftLen, CacheLineBytes);
  const auto fftBlock = layout.Append<ComplexF32>(fftLen, CacheLineBytes);
  const auto fftWork = layout.Append<std::byte>(fftWorkBytes, CacheLineBytes);  // aligned, so it needs no slack
  FirState* block = layout.Allocate();
  if (block == nullptr) return nullptr;

  block->tag = FirTagSingleRate;
  block->coeffs = records.In(block);
  block->delayLine = delayLine.In(block);
  block->workArea = workArea.In(block);
  block->tapsLen = tapsLen;
  block->stageLen = static_cast<int32_t>(stageLen);
  if (spec != nullptr) {
    block->fftSpec = spec;
    block->fftLen = fftLen;
    block->tapsSpectrum = tapsSpectrum.In(block);
    block->fftBlock = fftBlock.In(block);
    block->fftWork = fftWork.In(block);
  }
  return block;
}

// The division by fftLen that a pair of transforms needs is folded into the spectrum, where it costs nothing per block.
template <class Family>
void ComputeTapsSpectrum(const FirState& filter, const ComplexF32* taps) {
  ComplexF32* spectrum = filter.tapsSpectrum;
  CopyC32<Family>(taps, spectrum, filter.tapsLen);
  ZeroC32<Family>(spectrum + filter.tapsLen, filter.fftLen - filter.tapsLen);
  ScaleF32InPlace<Family>(1.0f / filter.fftLen, reinterpret_cast<float*>(spectrum), 2 * filter.tapsLen);
  FftC32<Family, Direction::Forward>(spectrum, spectrum, filter.fftSpec, filter.fftWork);
}

}  // namespace

template <class Family>
DspStatus FirSrInit(FirState** state, const ComplexF32* taps, int32_t tapsLen, const ComplexF32* dlyLine,
                    int32_t fftOrder) {
  if (state == nullptr || taps == nullptr) return StatusNullPointer;
  if (tapsLen <= 0) return StatusBadTapCount;

  FftSpecC32* spec = nullptr;
  if (fftOrder >= 0) {
    if (fftOrder > FftMaxOrder || (1 << fftOrder) < 2 * int64_t{tapsLen} - 1) return StatusBadLength;
    // Tables that take seconds to build are not built for a spectrum and a block that cannot fit.
    if (!IsValidCount<ComplexF32>(int64_t{2} << fftOrder)) return StatusNoMemory;
    const DspStatus status = FftSpecInit<Family>(&spec, fftOrder, 0, 0, 1.0f);
    if (status != StatusOk) return status;
  }
  FirState* filter = NewBlock<Family>(tapsLen, spec);
  if (filter == nullptr) {
    if (spec != nullptr) FftSpecFree(spec);
    return StatusNoMemory;
  }

  auto* records = static_cast<FirDirectTapRecord*>(filter->coeffs);
  for (int32_t i = 0; i < tapsLen; ++i) records[i] = MakeDirectTapRecord(Load<ComplexF32>(taps + i));
  StartDelayLine<Family>(filter->delayLine, tapsLen + filter->stageLen, dlyLine, tapsLen);
  if (spec != nullptr) ComputeTapsSpectrum<Family>(*filter, taps);
  *state = filter;
  return StatusOk;
}
DSP_INSTANTIATE(FirSrInit<DSP_FAMILY>);

}  // namespace dsp
