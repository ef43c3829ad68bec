#include "dsp/fir/multirate_init.h"

#include <algorithm>

#include "dsp/fir/block_layout.h"
#include "dsp/fir/multirate_tables.h"

namespace dsp {
namespace {

// The outputs of a cycle are worked out in groups of four neighbours, the group's lanes.
constexpr int32_t Lanes = 4;
static_assert(Lanes == FirMrCycleIterations, "a cycle has upFactor groups");

// Stands where a tap's number, or the start of a window, is not there.
constexpr int32_t None = -1;

// The quotient rounded up, for a dividend of either sign and a positive divisor.
DSP_INLINE int64_t DivideUp(int64_t dividend, int64_t divisor) {
  return dividend / divisor + (dividend % divisor > 0 ? 1 : 0);
}

// A filter's sizes, in 64 bits until its block is known to fit an int32. They then fit as well.
struct Sizes {
  int64_t tapsPerPhase;
  int64_t rowStride;
  int64_t indexSpan;   // the fine time that the windows of a group cover, in whole inputs
  int64_t tableUnits;  // the entries per lane of a coefficient matrix, and of each half of the index buffer
  int64_t stageLen;
  int64_t stagedOutputs;
};

Sizes SizesFor(int64_t tapsLen, int64_t upFactor, int64_t downFactor) {
  const int64_t tapsPerPhase = DivideUp(tapsLen, upFactor);
  const int64_t rowStride = RoundUp(tapsPerPhase, 2);
  const int64_t indexSpan = RoundUp((Lanes - 1) * downFactor + tapsLen, upFactor);
  // A long call works from the delay line until its windows have left the history, and then to the end of the cycle.
  const int64_t historyIterations = DivideUp(tapsPerPhase, downFactor);
  const int64_t stagedIterations = RoundUp(historyIterations, FirMrCycleIterations);
  const int64_t stagedCycleInputs = RoundUp(tapsPerPhase + 1, FirMrCycleIterations * downFactor);
  return {.tapsPerPhase = tapsPerPhase,
          .rowStride = rowStride,
          .indexSpan = indexSpan,
          .tableUnits = std::max(upFactor * rowStride, indexSpan),
          .stageLen = stagedCycleInputs + 1 + (stagedIterations - historyIterations) * downFactor,
          .stagedOutputs = stagedIterations * upFactor};
}

// The block with its record filled in, or null.
FirState* NewBlock(const Sizes& sizes, int32_t tapsLen, int32_t upFactor) {
  BlockLayout layout;
  const auto reversedTaps = layout.Append<ComplexF32>(tapsLen);
  const auto coeffs = layout.Append<ComplexF32>(2 * Lanes * sizes.tableUnits);
  const auto phaseTable = layout.Append<int32_t>(int64_t{FirMrCycleIterations} * upFactor + 1);
  const auto delayLine = layout.Append<ComplexF32>(sizes.tapsPerPhase + sizes.stageLen + 1);
  const auto workArea = layout.Append<ComplexF32>(FirMrWorkAreaLen);
  FirState* block = layout.Allocate();
  if (block == nullptr) return nullptr;

  block->reversedTaps = reversedTaps.In(block);
  block->coeffs = coeffs.In(block);
  block->phaseTable = phaseTable.In(block);
  block->delayLine = delayLine.In(block);
  block->workArea = workArea.In(block);
  block->tapsLen = tapsLen;
  block->upFactor = upFactor;
  block->tapsPerPhase = static_cast<int32_t>(sizes.tapsPerPhase);
  block->rowStride = static_cast<int32_t>(sizes.rowStride);
  block->stageLen = static_cast<int32_t>(sizes.stageLen);
  block->stagedOutputs = static_cast<int32_t>(sizes.stagedOutputs);
  return block;
}

// Writes 0, 1, 2 and so on, in the family's widest vectors.
void FillRamp(int32_t* dst, int32_t count) {
  constexpr int32_t Step = LaneCount<WideU32>;
  WideU32 ramp{};
  for (int32_t lane = 0; lane < Step; ++lane) ramp[lane] = lane;
  int32_t i = 0;
  for (; count - i >= Step; i += Step, ramp += Step) Store(dst + i, ramp);
  for (; i < count; ++i) dst[i] = i;
}

// Fills a filter's two tables. It first finds which tap meets which input, as numbers into reversedTaps, in an index
// buffer of two halves:
//
//   first half:   a row of tapsPerPhase numbers for each output of the cycle
//   second half:  a row of indexSpan words for each lane, which tells the tap that an input meets from its fine time
//                 in the group's span; later the rows of the first half, padded to rowStride
template <class Family>
class TableBuilder {
 public:
  TableBuilder(const FirState& filter, const Sizes& sizes, uint32_t* indexBuffer)
      : filter_(filter),
        cycleOutputs_(FirMrCycleIterations * filter.upFactor),
        indexSpan_(static_cast<int32_t>(sizes.indexSpan)),
        halfWords_(static_cast<int32_t>(Lanes * sizes.tableUnits)),
        firstHalf_(reinterpret_cast<int32_t*>(indexBuffer)),
        secondHalf_(firstHalf_ + halfWords_) {}

  void Build() const {
    FillWithNone(filter_.phaseTable, cycleOutputs_);
    FillWithNone(firstHalf_, 2 * halfWords_);
    // Each lane's output comes downFactor later than the one before, and so do its taps.
    for (int32_t lane = 0; lane < Lanes; ++lane) FillRamp(LaneRow(lane) + lane * filter_.downFactor, filter_.tapsLen);
    for (int32_t output = 0; output < cycleOutputs_; output += Lanes) WalkGroup(output);
    TurnStartsIntoSteps();
    PadRows();
    FillCoefficients();
  }

 private:
  static void FillWithNone(int32_t* words, int32_t count) {
    SetU32<Family>(static_cast<uint32_t>(None), reinterpret_cast<uint32_t*>(words), count);
  }

  int32_t* OutputRow(int32_t output) const { return firstHalf_ + output * filter_.tapsPerPhase; }
  int32_t* LaneRow(int32_t lane) const { return secondHalf_ + lane * indexSpan_; }

  // The first input that an output's taps reach back to.
  struct OldestInput {
    int32_t position;  // in the delay line
    int32_t lateBy;    // its fine time after that of the last tap
  };

  OldestInput OldestInputOf(int32_t output) const {
    const int64_t time = int64_t{output} * filter_.downFactor + filter_.downPhase;
    const int64_t reach = time - (filter_.tapsLen - 1) - filter_.upPhase;
    const int64_t input = DivideUp(reach, filter_.upFactor);
    return {static_cast<int32_t>(filter_.tapsPerPhase + input), static_cast<int32_t>(input * filter_.upFactor - reach)};
  }

  // Visits the inputs in a group's span, oldest first. Each lane lists the taps that they meet, and leaves the position
  // of the first that meets one in the phase table.
  void WalkGroup(int32_t firstOutput) const {
    int32_t listed[Lanes] = {};
    auto [position, time] = OldestInputOf(firstOutput);
    for (; time < indexSpan_; time += filter_.upFactor, ++position) {
      for (int32_t lane = 0; lane < Lanes; ++lane) {
        const int32_t tap = LaneRow(lane)[time];
        if (tap == None) continue;
        if (listed[lane] == 0) filter_.phaseTable[firstOutput + lane] = position;
        OutputRow(firstOutput + lane)[listed[lane]++] = tap;
      }
    }
  }

  // With fewer taps than upFactor, some outputs meet no input. Their rows are zero and their windows do not move.
  void TurnStartsIntoSteps() const {
    int32_t* entries = filter_.phaseTable;
    entries[0] = OldestInputOf(0).position;
    entries[cycleOutputs_] = OldestInputOf(cycleOutputs_).position - entries[0];
    int32_t previous = 0;
    for (int32_t i = 0; i <= cycleOutputs_; ++i) {
      const int32_t start = entries[i] == None ? previous : entries[i];
      entries[i] = (start - previous) * FirMrPhaseTable::BytesPerSample;
      previous = start;
    }
  }

  void PadRows() const {
    for (int32_t output = 0; output < cycleOutputs_; ++output) {
      int32_t* padded = secondHalf_ + output * filter_.rowStride;
      for (int32_t i = 0; i < filter_.rowStride; ++i) {
        padded[i] = i < filter_.tapsPerPhase ? OutputRow(output)[i] : None;
      }
    }
  }

  void FillCoefficients() const {
    const int32_t matrixEntries = cycleOutputs_ * filter_.rowStride;
    auto* forReal = static_cast<ComplexF32*>(filter_.coeffs);
    ComplexF32* forImaginary = forReal + matrixEntries;
    for (int32_t i = 0; i < matrixEntries; ++i) {
      const ComplexF32 tap = secondHalf_[i] == None ? ComplexF32{} : filter_.reversedTaps[secondHalf_[i]];
      forReal[i] = {tap.re, 0.0f - tap.im};
      forImaginary[i] = {tap.im, tap.re};
    }
  }

  const FirState& filter_;
  int32_t cycleOutputs_;
  int32_t indexSpan_;
  int32_t halfWords_;
  int32_t* firstHalf_;
  int32_t* secondHalf_;
};

}  // namespace

template <class Family>
DspStatus FirMrBuild(FirState** state, const ComplexF32* taps, int32_t tapsLen, int32_t upFactor, int32_t upPhase,
                     int32_t downFactor, int32_t downPhase, const ComplexF32* dlyLine, uint32_t tag) {
  // The fine time at which the first cycle ends must fit an int32. The product is bounded first: it could pass 2^63.
  const int64_t iterationTime = int64_t{upFactor} * downFactor;
  if (iterationTime > INT32_MAX || FirMrCycleIterations * iterationTime + downPhase >= INT32_MAX) return StatusNoMemory;

  const Sizes sizes = SizesFor(tapsLen, upFactor, downFactor);
  FirState* filter = NewBlock(sizes, tapsLen, upFactor);
  if (filter == nullptr) return StatusNoMemory;
  uint32_t* indexBuffer = MallocU32(static_cast<int32_t>(2 * Lanes * sizes.tableUnits));
  if (indexBuffer == nullptr) {
    FreeAligned(filter);
    return StatusNoMemory;
  }

  filter->tag = tag;
  filter->upPhase = upPhase;
  filter->downFactor = downFactor;
  filter->downPhase = downPhase;
  CopyReversed(taps, filter->reversedTaps, tapsLen);
  TableBuilder<Family>(*filter, sizes, indexBuffer).Build();
  StartDelayLine<Family>(filter->delayLine, filter->tapsPerPhase + filter->stageLen + 1, dlyLine, filter->tapsPerPhase);
  FreeAligned(indexBuffer);
  *state = filter;
  return StatusOk;
}
DSP_INSTANTIATE(FirMrBuild<DSP_FAMILY>);

template <class Family>
DspStatus FirMrInit(FirState** state, const ComplexF32* taps, int32_t tapsLen, int32_t upFactor, int32_t upPhase,
                    int32_t downFactor, int32_t downPhase, const ComplexF32* dlyLine) {
  if (state == nullptr || taps == nullptr) return StatusNullPointer;
  if (tapsLen <= 0) return StatusBadTapCount;
  if (upFactor <= 0 || downFactor <= 0) return StatusBadFactor;
  if (upPhase < 0 || upPhase >= upFactor || downPhase < 0 || downPhase >= downFactor) return StatusBadPhase;
  return FirMrBuild<Family>(state, taps, tapsLen, upFactor, upPhase, downFactor, downPhase, dlyLine, FirTagMultirate);
}
DSP_INSTANTIATE(FirMrInit<DSP_FAMILY>);

}  // namespace dsp
