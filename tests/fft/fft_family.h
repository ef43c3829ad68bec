// A family's entry points as values, so that the body of a test is compiled once and not once per family.
#pragma once

#include <memory>
#include <new>

#include "dsp/fft/spec_init.h"
#include "dsp/fft/transform.h"

namespace dsp::test {

using SpecHandle = std::shared_ptr<FftSpecC32>;

struct FftFamily {
  decltype(FftSpecBytes<Sse2>)* specBytes;
  decltype(FftSpecBuild<Sse2>)* buildSpec;
  decltype(FftC32<Sse2, Direction::Forward>)* forward;
  decltype(FftC32<Sse2, Direction::Inverse>)* inverse;

  /// A specification of any order, with neither flag set.
  SpecHandle MakeSpec(int32_t order, float factor) const {
    static constexpr std::align_val_t Alignment{64};
    void* storage = operator new(specBytes(order), Alignment);
    return {buildSpec(storage, order, 0, 0, factor), [](FftSpecC32* spec) { operator delete(spec, Alignment); }};
  }

  DspStatus Transform(Direction direction, const ComplexF32* src, ComplexF32* dst, const FftSpecC32* spec,
                      void* work) const {
    return (direction == Direction::Forward ? forward : inverse)(src, dst, spec, work);
  }
};

template <class Family>
inline constexpr FftFamily FftOf = {FftSpecBytes<Family>, FftSpecBuild<Family>, FftC32<Family, Direction::Forward>,
                                    FftC32<Family, Direction::Inverse>};

}  // namespace dsp::test
