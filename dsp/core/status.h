#pragma once

#include <cstdint>

namespace dsp {

/// The result of every routine that tests its arguments. The first failing test decides, and a failing test writes
/// nothing. A failure that can only show during the work, such as the lowpass design's last one or that of a transform
/// on a filter's FFT path, may leave output behind; the routine's header says what.
enum DspStatus : int32_t {
  StatusOk = 0,
  StatusBadLength = -6,           ///< a length, a count or a cutoff is out of range
  StatusNullPointer = -8,         ///< a required pointer is null
  StatusNoMemory = -9,            ///< an allocation failed, or its size does not fit an int32
  StatusWrongObject = -17,        ///< a filter or a transform specification does not carry its tag
  StatusBadTapCount = -26,        ///< the number of taps is not positive
  StatusBadPhase = -28,           ///< a resampling phase is outside [0, factor)
  StatusBadFactor = -29,          ///< a resampling factor is not positive
  StatusBadTonePhase = -44,       ///< a tone's start phase is outside [0, 2π)
  StatusBadToneFrequency = -45,   ///< a tone's relative frequency is outside [0, 0.5)
  StatusBadToneMagnitude = -46,   ///< a tone's magnitude is not positive
  StatusCpuInfoUnavailable = 36,  ///< the processor gives no usable cache information
  StatusCacheSizeUnknown = 37,    ///< the processor's cache information names no size
};

}  // namespace dsp
