#pragma once

#include "dsp/core/types.h"
#include "dsp/fft/common/direction.h"

namespace dsp {

/// The `id` of a live specification.
inline constexpr int32_t FftSpecTag = 4;

inline constexpr int32_t FftMaxOrder = 30;

/// The large transforms recurse once at most, so they have two levels.
inline constexpr int32_t FftMaxLevels = 2;

/// The transform specification: everything that a transform of N = 2^order points reads, in both directions. Its
/// tables are laid out for one family and serve no other. Transforms never write it, so threads may share one.
struct FftSpecC32 {
  int32_t id;
  int32_t order;
  int32_t fwdScaleFlag;  ///< not zero: forward results are multiplied by scaleFactor
  int32_t invScaleFlag;  ///< not zero: inverse results are
  float scaleFactor;
  int32_t reserved0;
  int32_t workBytes;  ///< the size of the work area, counted from a 64-byte boundary; none if not positive
  int32_t ownerFlag;  ///< 1: the record heads a block of the library's, which its release frees
  int32_t reserved1;
  const int32_t* bitReverseTable;
  const float* twiddles;             ///< for the whole transform, or for the rows of a large one
  const ComplexF32* mergeTwiddlesA;  ///< for the merge passes, which no order takes: null
  const ComplexF32* mergeTwiddlesB;
  int32_t reserved2[5];
  const float* columnTwiddles[FftMaxLevels];  ///< for the column passes of a large transform, by level
};

template <Direction D>
DSP_INLINE bool Scales(const FftSpecC32& spec) {
  return (D == Direction::Forward ? spec.fwdScaleFlag : spec.invScaleFlag) != 0;
}

}  // namespace dsp
