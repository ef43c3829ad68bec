#include <x86intrin.h>

#include "dsp/core/copy.h"
#include "dsp/core/pieces.h"

namespace dsp {
namespace {

// All whole units by one repeated string move, which runs upward whatever the caller's direction flag says.
template <int Unit>
DSP_INLINE void StringMove(CopyJob& job) {
  size_t units = job.length / Unit;
  job.length %= Unit;
  const auto flags = __readeflags();
  asm volatile("cld; rep movs%z[unit]"
               : "+S"(job.src), "+D"(job.dst), "+c"(units)
               : [unit] "a"(Word<Unit>{})
               : "memory");
  __writeeflags(flags);
}

// Whether one head can align both ranges to `unit`.
DSP_INLINE bool AlignsTogether(const CopyJob& job, int32_t unit) {
  return job.length >= unit && BytesPastBoundary(job.src, unit) == BytesPastBoundary(job.dst, unit);
}

template <int Unit>
DSP_INLINE void CopyInAlignedUnits(CopyJob& job) {
  AlignByBits<Up, Unit>(job);
  StringMove<Unit>(job);
  ByBits<Up, Unit / 2, 1>(job);
}

}  // namespace

void* CopyBytesLong(const void* src, void* dst, int32_t length) {
  CopyJob job(src, dst, length);
  if (AlignsTogether(job, 4)) {
    CopyInAlignedUnits<4>(job);
  } else if (AlignsTogether(job, 2)) {
    CopyInAlignedUnits<2>(job);
  } else {
    StringMove<1>(job);
  }
  return dst;
}

}  // namespace dsp
