// The control and status registers of the x87 unit and of the SSE unit (MXCSR). They belong to the calling thread.
#pragma once

#include <cstdint>

namespace dsp {

// ---- The x87 words, which have 16 bits and are returned zero-extended

/// Every exception masked, extended precision, rounding to nearest.
inline constexpr uint32_t X87DefaultControl = 0x037F;

uint32_t GetX87Control();

/// Loads the low 16 bits of `word`. Unmasking an exception whose flag is set makes the next x87 instruction trap, so
/// clear the flags first.
void LoadX87Control(uint32_t word);

/// Replaces the bits under `mask` by those of `value`, and returns the previous control word.
uint32_t SetX87ControlMasked(uint32_t value, uint32_t mask);

/// Unless the bits under `mask` already equal `value`, clears them and sets every bit of `value`, inside the mask or
/// not. Returns the previous control word.
uint32_t UpdateX87Control(uint32_t value, uint32_t mask);

uint32_t GetX87Status();

/// Returns the status word, then clears its exception flags. A pending exception is dropped, not raised.
uint32_t GetX87StatusAndClear();

// ---- The same in a portable encoding

/// A union of the constants below.
using FpControl = uint32_t;

// The exceptions: their masks in a control word, their flags in a status word.
inline constexpr FpControl FpInexact = 0x01;
inline constexpr FpControl FpUnderflow = 0x02;
inline constexpr FpControl FpOverflow = 0x04;
inline constexpr FpControl FpZeroDivide = 0x08;
inline constexpr FpControl FpInvalid = 0x10;
inline constexpr FpControl FpDenormal = 0x80000;

inline constexpr FpControl FpRoundingField = 0x300;
inline constexpr FpControl FpRoundToNearest = 0;
inline constexpr FpControl FpRoundDown = 0x100;
inline constexpr FpControl FpRoundUp = 0x200;
inline constexpr FpControl FpRoundTowardZero = 0x300;

inline constexpr FpControl FpPrecisionField = 0x30000;
inline constexpr FpControl FpPrecisionExtended = 0;
inline constexpr FpControl FpPrecisionDouble = 0x10000;
inline constexpr FpControl FpPrecisionSingle = 0x20000;

inline constexpr FpControl FpInfinityControl = 0x40000;

/// Replaces the x87 settings under `mask` by those of `value`, and returns the new settings.
FpControl SetFpControl(FpControl value, FpControl mask);

/// The x87 exception flags. The second form clears them after reading.
FpControl GetFpStatus();
FpControl GetFpStatusAndClear();

// ---- MXCSR. Setting one of its reserved bits faults.

/// Every exception masked and every flag clear, rounding to nearest, denormals honoured.
inline constexpr uint32_t MxcsrDefault = 0x1F80;
inline constexpr uint32_t MxcsrRoundingField = 0x6000;

uint32_t GetMxcsr();
void LoadMxcsr(uint32_t word);

/// Loads MxcsrDefault, and returns the previous word.
uint32_t ResetMxcsr();

/// Replaces the bits under `mask` by those of `value`, and returns the previous word.
uint32_t SetMxcsrMasked(uint32_t value, uint32_t mask);

/// Rounds to nearest (0), down (0x2000), up (0x4000) or toward zero (0x6000) from now on, and returns the previous
/// word. The register is loaded only if that is a change.
uint32_t UpdateMxcsrRounding(uint32_t rounding);

// ---- Classes of doubles, told from their bits so that no exception is raised. The answer is 1 or 0.

/// Whether `x` is a NaN, quiet or signalling.
int32_t IsNanF64(double x);

/// Whether `x` is neither infinite nor a NaN.
int32_t IsFiniteF64(double x);

}  // namespace dsp
