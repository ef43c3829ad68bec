/*
 * Reads and changes the floating-point control and status of the x87 unit and the MXCSR register
 * of SSE, and classifies doubles by their bits. The x87 words are also offered in a portable
 * encoding, which two tables translate. No setting is stored here: it lives in the registers of
 * the calling thread, and the setters that return the previous word let a caller restore it.
 */
#include "dsp/core/fp_control.h"

#include <bit>
#include <span>

namespace dsp {
namespace {

// One setting or flag in the two encodings. It is in force when the bits of its field have its value.
struct Setting {
  uint32_t field;
  uint32_t value;
};

struct Translation {
  Setting x87;
  Setting portable;
};

constexpr Translation OneBit(uint32_t x87Bit, FpControl portableBit) {
  return {{x87Bit, x87Bit}, {portableBit, portableBit}};
}

constexpr uint32_t X87PrecisionField = 0x0300;
constexpr uint32_t X87RoundingField = 0x0C00;

// The x87 control and status words keep the six exceptions in the same bits, so one table serves
// both. Modes must stay separate, because bits 0x0300 of a status word are condition codes and not
// a precision.
constexpr Translation Exceptions[] = {
    OneBit(0x01, FpInvalid),  OneBit(0x02, FpDenormal),  OneBit(0x04, FpZeroDivide),
    OneBit(0x08, FpOverflow), OneBit(0x10, FpUnderflow), OneBit(0x20, FpInexact),
};

// A value that has no row, such as the reserved precision of either encoding, translates to a field of zeros.
constexpr Translation Modes[] = {
    {{X87PrecisionField, 0x0000}, {FpPrecisionField, FpPrecisionSingle}},
    {{X87PrecisionField, 0x0200}, {FpPrecisionField, FpPrecisionDouble}},
    {{X87PrecisionField, 0x0300}, {FpPrecisionField, FpPrecisionExtended}},
    {{X87RoundingField, 0x0400}, {FpRoundingField, FpRoundDown}},
    {{X87RoundingField, 0x0800}, {FpRoundingField, FpRoundUp}},
    {{X87RoundingField, 0x0C00}, {FpRoundingField, FpRoundTowardZero}},
    OneBit(0x1000, FpInfinityControl),
};

FpControl ToPortable(uint32_t word, std::span<const Translation> table) {
  FpControl result = 0;
  for (const auto& [x87, portable] : table) {
    if ((word & x87.field) == x87.value) result |= portable.value;
  }
  return result;
}

uint32_t ToX87(FpControl control, std::span<const Translation> table) {
  uint32_t result = 0;
  for (const auto& [x87, portable] : table) {
    if ((control & portable.field) == portable.value) result |= x87.value;
  }
  return result;
}

// For example, word 0x037F with 0x0C00 as both value and mask gives 0x0F7F.
uint32_t Merge(uint32_t word, uint32_t value, uint32_t mask) { return (word & ~mask) | (value & mask); }

// Without the sign, the bits of doubles are in the order: finite values, infinity, NaNs.
constexpr uint64_t InfinityBits = 0x7FF0'0000'0000'0000;
uint64_t MagnitudeBits(double x) { return std::bit_cast<uint64_t>(x) & INT64_MAX; }

}  // namespace

uint32_t GetX87Control() {
  uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void LoadX87Control(uint32_t word) {
  const auto low = static_cast<uint16_t>(word);
  asm volatile("fldcw %0" : : "m"(low));
}

uint32_t SetX87ControlMasked(uint32_t value, uint32_t mask) {
  const uint32_t previous = GetX87Control();
  LoadX87Control(Merge(previous, value, mask));
  return previous;
}

// Unlike SetX87ControlMasked, this needs a value that lies within the mask, since it compares and
// merges the value as it stands. The register is loaded only if the field differs.
uint32_t UpdateX87Control(uint32_t value, uint32_t mask) {
  const uint32_t previous = GetX87Control();
  if ((previous & mask) != value) LoadX87Control((previous & ~mask) | value);
  return previous;
}

uint32_t GetX87Status() {
  uint16_t word = 0;
  asm volatile("fnstsw %0" : "=m"(word));
  return word;
}

uint32_t GetX87StatusAndClear() {
  const uint32_t word = GetX87Status();
  asm volatile("fnclex");
  return word;
}

// Returns the merged setting, not the previous one. The x87 word is rebuilt from the tables alone,
// so a bit with no row, such as 0x40, is loaded as 0.
FpControl SetFpControl(FpControl value, FpControl mask) {
  const uint32_t word = GetX87Control();
  const FpControl merged = Merge(ToPortable(word, Exceptions) | ToPortable(word, Modes), value, mask);
  LoadX87Control(ToX87(merged, Exceptions) | ToX87(merged, Modes));
  return merged;
}

FpControl GetFpStatus() { return ToPortable(GetX87Status(), Exceptions); }

FpControl GetFpStatusAndClear() { return ToPortable(GetX87StatusAndClear(), Exceptions); }

uint32_t GetMxcsr() {
  uint32_t word = 0;
  asm volatile("stmxcsr %0" : "=m"(word));
  return word;
}

// Loading a word with a reserved MXCSR bit set raises a general protection fault, so callers must
// keep those bits clear.
void LoadMxcsr(uint32_t word) { asm volatile("ldmxcsr %0" : : "m"(word)); }

uint32_t ResetMxcsr() { return SetMxcsrMasked(MxcsrDefault, UINT32_MAX); }

uint32_t SetMxcsrMasked(uint32_t value, uint32_t mask) {
  const uint32_t previous = GetMxcsr();
  LoadMxcsr(Merge(previous, value, mask));
  return previous;
}

uint32_t UpdateMxcsrRounding(uint32_t rounding) {
  const uint32_t previous = GetMxcsr();
  if ((previous & MxcsrRoundingField) != rounding) LoadMxcsr((previous & ~MxcsrRoundingField) | rounding);
  return previous;
}

// An infinity equals InfinityBits exactly, so it counts neither as a NaN here nor as finite below.
int32_t IsNanF64(double x) { return MagnitudeBits(x) > InfinityBits; }

int32_t IsFiniteF64(double x) { return MagnitudeBits(x) < InfinityBits; }

}  // namespace dsp
