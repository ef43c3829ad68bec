#include "dsp/fir/real_kernels.h"

#include "dsp/fir/shifted_loads.h"

namespace dsp {
namespace {

using enum Access;

constexpr int Lanes = LaneCount<F32x4>;
constexpr int32_t StepVectorsFrom = 12;

// ---- Products of a window and a row, summed in four lanes

template <Access RowLoads>
DSP_INLINE F32x4 FourProducts(const float* window, const float* row, int32_t i) {
  return Load<F32x4>(window + i) * Load<F32x4, RowLoads>(row + i);
}

// Adds the products beyond the last whole vector: a pair to lanes 0 and 1, and an odd one to lane 0.
DSP_INLINE F32x4 AddLastProducts(F32x4 lanes, const float* window, const float* row, int32_t tapsLen) {
  const int32_t left = tapsLen % Lanes;
  const int32_t i = tapsLen - left;
  if (left >= 2) lanes = Pick<0, 1, 2, 3>(lanes + LoadLowPair(window + i) * LoadLowPair(row + i), lanes);
  if (left % 2 == 1) lanes[0] += window[tapsLen - 1] * row[tapsLen - 1];
  return lanes;
}

// The lanes of `Windows` windows that lie `stride` apart and share a row of at least four taps.
template <Access RowLoads, int Windows>
DSP_INLINE void SumInLanes(F32x4 (&lanes)[Windows], const float* window, int32_t stride, const float* row,
                           int32_t tapsLen) {
  DSP_UNROLL
  for (int j = 0; j < Windows; ++j) lanes[j] = FourProducts<RowLoads>(window + j * stride, row, 0);
  for (int32_t i = Lanes; i <= tapsLen - Lanes; i += Lanes) {
    DSP_UNROLL
    for (int j = 0; j < Windows; ++j) lanes[j] += FourProducts<RowLoads>(window + j * stride, row, i);
  }
  DSP_UNROLL
  for (int j = 0; j < Windows; ++j) lanes[j] = AddLastProducts(lanes[j], window + j * stride, row, tapsLen);
}

// (a0 + a2, a1 + a3, b0 + b2, b1 + b3)
DSP_INLINE F32x4 FoldHalves(F32x4 a, F32x4 b) { return LowPairs(a, b) + HighPairs(a, b); }

DSP_INLINE float Total(F32x4 lanes) {
  const F32x4 folded = FoldHalves(lanes, lanes);
  return folded[0] + folded[1];
}

// The same totals of four vectors at once.
DSP_INLINE F32x4 Totals(const F32x4 (&lanes)[Lanes]) {
  const F32x4 first = FoldHalves(lanes[0], lanes[1]);
  const F32x4 second = FoldHalves(lanes[2], lanes[3]);
  return EvenLanes(first, second) + OddLanes(first, second);
}

// ---- The sum of one output, in each kernel's order

float RunningSum(const float* window, const float* row, int32_t tapsLen) {
  float sum = 0;
  for (int32_t i = 0; i < tapsLen; ++i) sum += window[i] * row[i];
  return sum;
}

// For rows too short to fill a vector.
DSP_INLINE float ExtendedSum(const float* window, const float* row, int32_t tapsLen) {
  const auto product = [=](int32_t i) { return static_cast<long double>(window[i]) * row[i]; };
  long double sum = product(0);
  for (int32_t i = 1; i < tapsLen; ++i) sum += product(i);
  return static_cast<float>(sum);
}

float SumByEights(const float* window, const float* row, int32_t tapsLen) {
  const auto products = [=](int32_t i) { return FourProducts<Aligned>(window, row, i); };
  F32x4 lanes = {};
  int32_t i = 0;
  for (; i <= tapsLen - 2 * Lanes; i += 2 * Lanes) lanes += products(i) + products(i + Lanes);
  // In a window one float past a boundary, each of these products belongs to the lane of its input's address.
  if (SkewOf(window) == 1) lanes = Pick<3, 0, 1, 2>(lanes, lanes);
  if (i <= tapsLen - Lanes) lanes += products(i);
  return Total(AddLastProducts(lanes, window, row, tapsLen));
}

// What input `Lane` of `inputs` gives four outputs; `coeffs` are those of input 0.
template <int Lane>
DSP_INLINE F32x4 Spread(F32x4 inputs, const float* coeffs) {
  return Pick<Lane, Lane, Lane, Lane>(inputs, inputs) * Load<F32x4, Aligned>(coeffs + Lane * Lanes);
}

// The four outputs of one window.
DSP_INLINE F32x4 Interpolate(const float* window, const float* coeffs, int32_t tapsLen) {
  const auto fourInputs = [=](int32_t i) DSP_INLINE_LAMBDA {
    const auto inputs = Load<F32x4>(window + i);
    const float* own = coeffs + i * Lanes;
    return (Spread<1>(inputs, own) + Spread<0>(inputs, own)) + (Spread<3>(inputs, own) + Spread<2>(inputs, own));
  };
  const auto oneInput = [=](int32_t i) { return window[i] * Load<F32x4, Aligned>(coeffs + i * Lanes); };

  F32x4 sum = {};
  int32_t i = 0;
  for (; i <= tapsLen - 2 * Lanes; i += 2 * Lanes) sum = (sum + fourInputs(i)) + fourInputs(i + Lanes);
  if (i <= tapsLen - Lanes) {
    sum += fourInputs(i);
    i += Lanes;
  }
  if (tapsLen % 2 == 1) sum += oneInput(i++);
  return i < tapsLen ? sum + (oneInput(i + 1) + oneInput(i)) : sum;
}

// Goes round a table of offsets, and through the coefficients that belong to its entries.
class TableWalk {
 public:
  TableWalk(const float* coeffs, int32_t coeffsPerEntry, const int32_t* offsets, const int32_t* offsetsEnd)
      : coeffs_(coeffs),
        coeffsPerEntry_(coeffsPerEntry),
        offsets_(offsets),
        entries_(static_cast<int32_t>(offsetsEnd - offsets)),
        cycleStep_(*offsetsEnd) {}

  int32_t Offset(int32_t ahead = 0) const { return offsets_[entry_ + ahead]; }
  const float* Coeffs(int32_t ahead = 0) const { return coeffs_ + (entry_ + ahead) * coeffsPerEntry_; }

  // Returns how far the input moves on: by the entry behind the table if this completes a cycle, and else not at all.
  int32_t Advance(int32_t entries) {
    entry_ += entries;
    if (entry_ < entries_) return 0;
    entry_ = 0;
    return cycleStep_;
  }

 private:
  const float* coeffs_;
  int32_t coeffsPerEntry_;
  const int32_t* offsets_;
  int32_t entries_;
  int32_t cycleStep_;
  int32_t entry_ = 0;
};

}  // namespace

void FirStepF32(FirState* state, float sample, float* out) {
  const int32_t tapsLen = state->tapsLen;
  const auto* taps = reinterpret_cast<const float*>(state->reversedTaps);
  auto* line = reinterpret_cast<float*>(state->delayLine);

  line[state->linePos] = sample;
  line[state->linePos + tapsLen] = sample;
  if (++state->linePos >= tapsLen) state->linePos = 0;

  const float* window = line + state->linePos;
  *out = tapsLen < StepVectorsFrom ? RunningSum(window, taps, tapsLen) : SumByEights(window, taps, tapsLen);
}

int32_t FirInterpKernelF32(const float* coeffs, const float* src, float* dst, int32_t count, const int32_t* offsets,
                           const int32_t* offsetsEnd, int32_t position, int32_t tapsLen) {
  if (count <= 0) return position;
  TableWalk table(coeffs, Lanes * tapsLen, offsets, offsetsEnd);
  for (int32_t i = 0; i < count; i += Lanes) {
    position += table.Offset();
    Store(dst + i, Interpolate(src + position, table.Coeffs(), tapsLen));
    position += table.Advance(1);
  }
  return position;
}

int32_t FirDecimKernelF32(const float* coeffs, const float* src, float* dst, int32_t count, int32_t position,
                          int32_t tapsLen, int32_t stride) {
  for (int32_t i = 0; i < count; i += Lanes, position += Lanes * stride) {
    const float* window = src + position;
    if (tapsLen < Lanes) {
      for (int j = 0; j < Lanes; ++j) dst[i + j] = ExtendedSum(window + j * stride, coeffs + j * tapsLen, tapsLen);
    } else {
      F32x4 lanes[Lanes];
      SumInLanes<Aligned>(lanes, window, stride, coeffs, tapsLen);
      Store(dst + i, Totals(lanes));
    }
  }
  return position;
}

int32_t FirMrKernelF32(const float* coeffs, const float* src, float* dst, int32_t count, const int32_t* offsets,
                       const int32_t* offsetsEnd, int32_t base, int32_t tapsLen) {
  if (count <= 0) return base;
  TableWalk table(coeffs, tapsLen, offsets, offsetsEnd);
  const auto window = [&](int32_t ahead) { return src + (base + table.Offset(ahead)); };
  if (tapsLen < Lanes) {
    for (int32_t i = 0; i < count; i += Lanes, base += table.Advance(Lanes)) {
      for (int j = 0; j < Lanes; ++j) dst[i + j] = ExtendedSum(window(j), table.Coeffs(j), tapsLen);
    }
  } else {
    for (int32_t i = 0; i < count; ++i, base += table.Advance(1)) {
      F32x4 lanes[1];
      SumInLanes<Unaligned>(lanes, window(0), 0, table.Coeffs(), tapsLen);
      dst[i] = Total(lanes[0]);
    }
  }
  return base;
}

}  // namespace dsp
