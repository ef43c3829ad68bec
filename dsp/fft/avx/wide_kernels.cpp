// The kernels of 16, 32 and 64 points, four samples to a vector.
//
// Each sees its input as a matrix, stored row by row. It transforms the columns, multiplies the value in row r and
// column c by W^(r·c), transposes, and transforms the columns again, which leaves the result in natural order.
#include "dsp/core/alignment.h"
#include "dsp/fft/avx/tile.h"
#include "dsp/fft/common/kernel_entries.h"

namespace dsp {
namespace {

using namespace avx;

// The factors of rows 1 to `Rows` − 1 in the four columns from `firstColumn` on. Row 0 needs none.
template <int Rows>
constexpr std::array<TwiddleRow<F32x8>, Rows - 1> MakeTwiddleRows(int length, int firstColumn) {
  std::array<TwiddleRow<F32x8>, Rows - 1> rows{};
  for (int row = 1; row < Rows; ++row) rows[row - 1] = MakeTwiddleRow<F32x8>(length, row * firstColumn, row);
  return rows;
}

template <int Length>
constexpr auto LeftTwiddles = MakeTwiddleRows<TileSide>(Length, 0);
template <int Length>
constexpr auto RightTwiddles = MakeTwiddleRows<Length / (2 * TileSide)>(Length, TileSide);

template <Direction D, size_t Rows, class Factors>
DSP_INLINE std::array<F32x8, Rows> Twiddled(std::array<F32x8, Rows> rows, const Factors& factors) {
  DSP_UNROLL
  for (size_t row = 1; row < Rows; ++row) rows[row] = Twiddle<D>(rows[row], factors[row - 1]);
  return rows;
}

template <Direction D, class Scale = Unscaled>
DSP_INLINE Tile ColumnDft(const Tile& x, Scale scale = {}) {
  return FinishDft4<D>(SumAndDifference(x[0], x[2], scale), SumAndDifference(x[1], x[3], scale));
}

DSP_INLINE Octet Stacked(const Tile& top, const Tile& bottom) {
  return {top[0], top[1], top[2], top[3], bottom[0], bottom[1], bottom[2], bottom[3]};
}

template <Access A, size_t Rows, class Scale = Unscaled>
DSP_INLINE void StoreRows(ComplexF32* first, ptrdiff_t stride, const std::array<F32x8, Rows>& rows, Scale scale = {}) {
  DSP_UNROLL
  for (size_t row = 0; row < Rows; ++row) Store<A>(first + row * stride, scale(rows[row]));
}

// Four rows of four. The results are scaled.
template <Direction D, Access A, class Scale>
DSP_INLINE void Dft16Kernel(const ComplexF32* src, ComplexF32* dst, Scale scale) {
  const Tile rows = Twiddled<D>(ColumnDft<D>(LoadRows<4, A>(src, 4)), LeftTwiddles<16>);
  StoreRows<A>(dst, 4, ColumnDft<D>(Transposed(rows)), scale);
}

// Four rows of eight. The inputs are scaled.
template <Direction D, Access A, class Scale>
DSP_INLINE void Dft32Kernel(const ComplexF32* src, ComplexF32* dst, Scale scale) {
  const Tile top = Transposed(Twiddled<D>(ColumnDft<D>(LoadRows<4, A>(src, 8), scale), LeftTwiddles<32>));
  const Tile bottom = Transposed(Twiddled<D>(ColumnDft<D>(LoadRows<4, A>(src + 4, 8), scale), RightTwiddles<32>));
  StoreRows<A>(dst, 4, Dft8<D>(Stacked(top, bottom)));
}

// Eight rows of eight. The inputs are scaled. The factors are symmetric in row and column, so the left half, transposed
// first, can borrow those of the right.
template <Direction D, Access A, class Scale>
DSP_INLINE void Dft64Kernel(const ComplexF32* src, ComplexF32* dst, Scale scale) {
  const Octet left = Dft8<D>(LoadRows<8, A>(src, 8), scale);
  const Tile topLeft = Twiddled<D>(Transposed(HalfOf(left, 0)), LeftTwiddles<64>);
  const Tile topRight = Twiddled<D>(Transposed(HalfOf(left, 1)), RightTwiddles<64>);
  const Octet right = Twiddled<D>(Dft8<D>(LoadRows<8, A>(src + 4, 8), scale), RightTwiddles<64>);
  StoreRows<A>(dst, 8, Dft8<D>(Stacked(topLeft, Transposed(HalfOf(right, 0)))));
  StoreRows<A>(dst + 4, 8, Dft8<D>(Stacked(topRight, Transposed(HalfOf(right, 1)))));
}

}  // namespace

template <AvxFamily Family, Direction D, int Length, class Scale>
DSP_INLINE void DftKernel(const ComplexF32* src, ComplexF32* dst, Scale scale) requires(Length > 8) {
  const bool aligned = (BytesPastBoundary(src, sizeof(F32x8)) | BytesPastBoundary(dst, sizeof(F32x8))) == 0;
  WithAccess<Access::Halves>(aligned, [=]<Access A>() DSP_INLINE_LAMBDA {
    if constexpr (Length == 16) Dft16Kernel<D, A>(src, dst, scale);
    if constexpr (Length == 32) Dft32Kernel<D, A>(src, dst, scale);
    if constexpr (Length == 64) Dft64Kernel<D, A>(src, dst, scale);
  });
}

DSP_INSTANTIATE_DFTS(16);
DSP_INSTANTIATE_DFTS(32);
DSP_INSTANTIATE_DFTS(64);

}  // namespace dsp
