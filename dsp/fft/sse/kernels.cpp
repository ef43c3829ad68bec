// The kernels of 16 and 32 points see their input as four rows of 4 or 8 columns. They transform the columns, multiply
// the value in row p of column m by W^(p·m), and transform the rows; result j of row p is X[p + 4j].
#include "dsp/fft/common/kernel_entries.h"
#include "dsp/fft/sse/layouts.h"

namespace dsp {
namespace {

using enum Access;

constexpr int Rows = 4;

// Two neighbouring rows, a column to a vector. Their results are neighbours in the output too.
template <int Length>
using RowPair = std::array<F32x4, Length / Rows>;

// The two samples of z times W^First and W^Second.
template <Direction D, int Length, int First, int Second>
DSP_INLINE F32x4 Rotate(F32x4 z) {
  constexpr TwiddleRow<F32x4> Factors = MakeTwiddleRow<F32x4>(Length, First, Second - First);
  return Twiddle<D>(z, Factors);
}

// Transforms the columns from `Column` on, two at a time, into rows 0 and 1 (`top`) and rows 2 and 3 (`bottom`).
// Column 0 and row 0 need no factors, so each product is placed before or after the shuffle, wherever it fills a whole
// vector.
template <Direction D, int Length, Access Loads, int Column = 0>
DSP_INLINE void TransformColumns(const ComplexF32* src, RowPair<Length>& top, RowPair<Length>& bottom) {
  constexpr int Columns = Length / Rows;
  constexpr int Next = Column + 1;
  const auto row = [=](int p) DSP_INLINE_LAMBDA { return Load<F32x4, Loads>(src + p * Columns + Column); };
  const auto y = Dft4<D>(row(0), row(1), row(2), row(3));
  if constexpr (Column == 0) {
    top[Column] = LowPairs(y[0], y[1]);
    top[Next] = Rotate<D, Length, 0, Next>(HighPairs(y[0], y[1]));
    bottom[Column] = LowPairs(y[2], y[3]);
  } else {
    const F32x4 rotated = Rotate<D, Length, Column, Next>(y[1]);
    top[Column] = LowPairs(y[0], rotated);
    top[Next] = HighPairs(y[0], rotated);
    bottom[Column] = Rotate<D, Length, 2 * Column, 3 * Column>(LowPairs(y[2], y[3]));
  }
  bottom[Next] = Rotate<D, Length, 2 * Next, 3 * Next>(HighPairs(y[2], y[3]));
  if constexpr (Next + 1 < Columns) TransformColumns<D, Length, Loads, Next + 1>(src, top, bottom);
}

// `scaleTerms` applies to the four terms from which the results are then formed.
template <Direction D, class Scale>
DSP_INLINE RowPair<16> TransformRows(const RowPair<16>& x, Scale scaleTerms) {
  return FinishDft4<D, F32x4>({scaleTerms(x[0] + x[2]), scaleTerms(x[0] - x[2])},
                              {scaleTerms(x[1] + x[3]), scaleTerms(x[1] - x[3])});
}

template <Direction D>
DSP_INLINE RowPair<32> TransformRows(const RowPair<32>& x, Unscaled /*scaleTerms*/) {
  return Dft8<D>(x);
}

template <Access Stores, size_t Columns, class Scale>
DSP_INLINE void StoreRows(ComplexF32* dst, const std::array<F32x4, Columns>& results, Scale scale) {
  DSP_UNROLL
  for (size_t j = 0; j < Columns; ++j) Store<Stores>(dst + Rows * j, scale(results[j]));
}

template <Direction D, int Length, class TermScale, class ResultScale>
DSP_INLINE void FourRowKernel(const ComplexF32* src, ComplexF32* dst, TermScale scaleTerms, ResultScale scaleResults) {
  WithAccess<Halves>(VectorAligned(src, dst), [&]<Access Stores>() DSP_INLINE_LAMBDA {
    RowPair<Length> top;
    RowPair<Length> bottom;
    TransformColumns<D, Length, Stores == Aligned ? Aligned : Unaligned>(src, top, bottom);
    StoreRows<Stores>(dst, TransformRows<D>(top, scaleTerms), scaleResults);
    StoreRows<Stores>(dst + 2, TransformRows<D>(bottom, scaleTerms), scaleResults);
  });
}

}  // namespace

template <SseFamily Family, Direction D, int Length, class Scale>
DSP_INLINE void DftKernel(const ComplexF32* src, ComplexF32* dst, Scale scale) requires(Length > 8) {
  if constexpr (Is<Family, Sse2>) FourRowKernel<D, Length>(src, dst, Unscaled{}, scale);
  if constexpr (Is<Family, Sse3>) FourRowKernel<D, Length>(src, dst, scale, Unscaled{});
}

DSP_INSTANTIATE_TINY_DFTS();
DSP_INSTANTIATE_DFTS(4);
DSP_INSTANTIATE_DFTS(8);
DSP_INSTANTIATE_DFTS(16);
DSP_INSTANTIATE_DFTS(32);
DSP_INSTANTIATE(DftScaledC32<Sse3, Direction::Forward, 16>);
DSP_INSTANTIATE(DftScaledC32<Sse3, Direction::Inverse, 16>);

}  // namespace dsp
