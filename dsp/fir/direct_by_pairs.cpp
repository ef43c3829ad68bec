/*
 * Computes filter outputs two at a time in 128-bit vectors, by adding up the A-products and
 * B-products of their inputs. The entry point first splits off one output if that brings `dst` to
 * a 16-byte boundary, then fixes the kind of loads and stores for the rest of the call. Filters of
 * up to four taps run through loops built for their exact length. Longer ones add groups of four
 * positions to a running sum, then the one to three left over, if any.
 */
#include "dsp/core/alignment.h"
#include "dsp/fir/direct_sum.h"
#include "dsp/fir/shifted_loads.h"

namespace dsp {
namespace {

using enum Access;

constexpr int Pair = 2;
constexpr int FloatsPerSample = 2;

template <int TapsLen>
constexpr int ShortFilterOutputsPerStep = TapsLen <= 2 ? 8 : 4;

// The A-products and the B-products of consecutive positions.
template <int Positions>
struct Products {
  F32x4 a[Positions];
  F32x4 b[Positions];
};

// Multiplies `input(k)` by its record, the last of `taps` for k = 0.
template <int Positions, class Input>
DSP_INLINE Products<Positions> Multiply(const FirDirectTapRecord* taps, Input input) {
  Products<Positions> products;
  DSP_UNROLL
  for (int k = 0; k < Positions; ++k) {
    const FirDirectTapRecord& tap = taps[Positions - 1 - k];
    const F32x4 x = input(k);
    // These loads need a 16-byte boundary. A record is 32 bytes long, so every record keeps the
    // alignment of `taps`.
    products.a[k] = x * Load<F32x4, Aligned>(tap.a);
    // For x = 1 + 2i and c = 3 + 4i, the A-product is (3, 6) and the B-product is (2, 1) · (−4, 4)
    // = (−8, 4); their sum (−5, 10) is x · c.
    products.b[k] = SwapParts(x) * Load<F32x4, Aligned>(tap.b);
  }
  return products;
}

// The products of the pair that starts at output `first`, in a step of `Outputs` outputs.
template <int Positions, int Skew, int Outputs = Pair>
DSP_INLINE Products<Positions> MultiplyPair(const FirDirectTapRecord* taps, const ComplexF32* src, int first = 0) {
  return Multiply<Positions>(taps, [=](int k) DSP_INLINE_LAMBDA {
    // The second argument is the length in floats of all the inputs of the step: 8 outputs of 2
    // taps read 9 samples, or 18 floats.
    return LoadShifted<Skew>(src, FloatsPerSample * (Outputs + Positions - 1), FloatsPerSample * (first + k));
  });
}

// The output of a filter that has no other positions.
template <int Positions>
DSP_INLINE F32x4 Total(const Products<Positions>& products) {
  const auto& [a, b] = products;
  if constexpr (Positions == 1) return a[0] + b[0];
  if constexpr (Positions == 2) return (a[0] + b[0]) + (a[1] + b[1]);
  if constexpr (Positions == 3) return (a[0] + a[1]) + ((a[2] + b[0]) + (b[1] + b[2]));
  if constexpr (Positions == 4) return ((a[0] + a[1]) + (a[2] + a[3])) + ((b[0] + b[1]) + (b[2] + b[3]));
}

// The running sum of a longer filter after these positions.
template <int Positions>
DSP_INLINE F32x4 Accumulate(F32x4 sum, const Products<Positions>& products) {
  const auto& [a, b] = products;
  if constexpr (Positions == 1) return sum + (a[0] + b[0]);
  if constexpr (Positions == 2) return sum + ((a[0] + a[1]) + (b[0] + b[1]));
  if constexpr (Positions == 3) return (sum + (b[1] + b[2])) + ((a[0] + a[1]) + (a[2] + b[0]));
  if constexpr (Positions == 4) return (sum + ((a[0] + a[1]) + (a[2] + a[3]))) + ((b[0] + b[1]) + (b[2] + b[3]));
}

template <int TapsLen, int Skew, Access Stores>
void FilterShort(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t count) {
  constexpr int Step = ShortFilterOutputsPerStep<TapsLen>;
  for (; count >= Step; count -= Step, src += Step, dst += Step) {
    DSP_UNROLL
    for (int i = 0; i < Step; i += Pair) Store<Stores>(dst + i, Total(MultiplyPair<TapsLen, Skew, Step>(taps, src, i)));
  }
  // A pair load for the last output would read one sample past the inputs, so the rest go singly:
  // 13 outputs of a 2-tap filter are a step of 8 and 5 single ones.
  for (; count > 0; --count, ++src, ++dst) {
    StoreLowPair(dst, Total(Multiply<TapsLen>(taps, [=](int k) { return LoadLowPair(src + k); })));
  }
}

// The two outputs whose oldest inputs are at `src`.
template <int Skew>
DSP_INLINE F32x4 SumPair(const FirDirectTapRecord* taps, const ComplexF32* src, int32_t tapsLen) {
  F32x4 sum = {};
  int32_t left = tapsLen;
  for (; left >= DirectGroupLen; left -= DirectGroupLen, src += DirectGroupLen) {
    // Inputs go up while records come down: 10 taps use records 6 to 9, then 2 to 5, and records 0
    // and 1 remain for the last two inputs.
    sum = Accumulate(sum, MultiplyPair<DirectGroupLen, Skew>(taps + (left - DirectGroupLen), src));
  }
  if (left == 3) return Accumulate(sum, MultiplyPair<3, Skew>(taps, src));
  if (left == 2) return Accumulate(sum, MultiplyPair<2, Skew>(taps, src));
  if (left == 1) return Accumulate(sum, MultiplyPair<1, Skew>(taps, src));
  return sum;
}

template <int Skew, Access Stores>
void FilterLong(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t count,
                int32_t tapsLen) {
  // A pair is 16 bytes, so these steps keep the alignment for which Skew and Stores were chosen.
  for (; count >= Pair; count -= Pair, src += Pair, dst += Pair) Store<Stores>(dst, SumPair<Skew>(taps, src, tapsLen));
  if (count > 0) FilterInTurn<1>(taps, src, dst, tapsLen);
}

template <int Skew, Access Stores>
void Filter(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t count, int32_t tapsLen) {
  if (tapsLen == 1) return FilterShort<1, Skew, Stores>(taps, src, dst, count);
  if (tapsLen == 2) return FilterShort<2, Skew, Stores>(taps, src, dst, count);
  if (tapsLen == 3) return FilterShort<3, Skew, Stores>(taps, src, dst, count);
  if (tapsLen == 4) return FilterShort<4, Skew, Stores>(taps, src, dst, count);
  FilterLong<Skew, Stores>(taps, src, dst, count, tapsLen);
}

// The one output that is split off to align the others.
ComplexF32 LeadingOutput(const FirDirectTapRecord* taps, const ComplexF32* src, int32_t tapsLen) {
  ComplexF32 sum = {};
  for (int32_t k = 0; k < tapsLen; ++k) {
    const FirDirectTapRecord& tap = taps[tapsLen - 1 - k];
    const auto x = Load<ComplexF32>(src + k);
    // b[0] is −c.im, so adding its product here subtracts c.im · x.im, and subtracting it below
    // adds c.im · x.re.
    sum.re += tap.a[0] * x.re + tap.b[0] * x.im;
    sum.im += tap.a[0] * x.im - tap.b[0] * x.re;
  }
  return sum;
}

}  // namespace

void FirDirectByPairs(const FirDirectTapRecord* taps, const ComplexF32* src, ComplexF32* dst, int32_t count,
                      int32_t tapsLen) {
  // A `dst` 4 or 12 bytes past the boundary cannot reach it in 8-byte samples, so nothing is split
  // off for it.
  if (count > 0 && BytesPastBoundary(dst, sizeof(F32x4)) == sizeof(ComplexF32)) {
    *dst++ = LeadingOutput(taps, src++, tapsLen);
    --count;
  }
  WithAccess<Unaligned>(IsAligned(dst, sizeof(F32x4)), [&]<Access Stores>() {
    // Tested after the split, which also moves `src`: if both arrays start 8 bytes past a
    // boundary, both are aligned by now.
    if (IsAligned(src, sizeof(F32x4))) {
      Filter<0, Stores>(taps, src, dst, count, tapsLen);
    } else {
      Filter<UnknownSkew, Stores>(taps, src, dst, count, tapsLen);
    }
  });
}

}  // namespace dsp
