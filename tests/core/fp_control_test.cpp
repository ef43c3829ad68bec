/*
 * Checks the routines that read and write the x87 control word, the x87 status and MXCSR, and the
 * translation between the x87 bits and the portable FpControl bits. The fixture loads default
 * words before each test and restores the caller's afterwards, so a test may leave rounding,
 * precision or masks changed. The last test needs no fixture, since it only classifies doubles by
 * their bit patterns.
 */
#include "dsp/core/fp_control.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <limits>

namespace dsp::test {
namespace {

// Bit 6 of the x87 control word is reserved, and processors differ in what they read back.
uint32_t Defined(uint32_t controlWord) { return controlWord & 0x1F3F; }

template <class Real>
Real Divide(Real dividend, Real divisor) {
  // Volatile operands and result make the division happen at run time, under the control word then
  // in force, instead of being folded by the compiler.
  const volatile Real operands[] = {dividend, divisor};
  const volatile Real quotient = operands[0] / operands[1];
  return quotient;
}

// Starts from the default words with every flag clear, and puts the caller's words back.
class FpControlTest : public testing::Test {
 protected:
  void SetUp() override { Load(X87DefaultControl, MxcsrDefault); }
  void TearDown() override { Load(x87_, mxcsr_); }

 private:
  static void Load(uint32_t x87, uint32_t mxcsr) {
    // Flags go first, because one left pending would raise an exception once the new control word
    // unmasked it.
    GetX87StatusAndClear();
    LoadX87Control(x87);
    LoadMxcsr(mxcsr);
  }

  // Member initialisers run before SetUp, so these two hold the words of the caller.
  uint32_t x87_ = GetX87Control();
  uint32_t mxcsr_ = GetMxcsr();
};

TEST_F(FpControlTest, SettingsReachTheArithmetic) {
  EXPECT_EQ(Divide(1.0L, 3.0L), 1.0L / 3);
  SetFpControl(FpPrecisionSingle, FpPrecisionField);
  EXPECT_EQ(Divide(1.0L, 3.0L), 1.0f / 3);
  SetFpControl(FpRoundDown, FpRoundingField);
  EXPECT_EQ(std::fegetround(), FE_DOWNWARD);

  // To nearest, 1/3 rounds down, since the binary digits cut off begin with 0. Rounding up
  // (0x4000) must therefore give a strictly greater double.
  const double nearest = Divide(1.0, 3.0);
  UpdateMxcsrRounding(0x4000);
  EXPECT_GT(Divide(1.0, 3.0), nearest);
}

TEST_F(FpControlTest, TranslatesEachSettingBothWays) {
  constexpr uint32_t Extended = 0x300;  // the precision that is zero in the portable encoding
  // Each row but the last isolates one field. The last sets all six exception masks: 0x10 +
  // 0x80000 + 0x08 + 0x04 + 0x02 + 0x01 = 0x8001F.
  const std::pair<uint32_t, FpControl> settings[] = {
      {Extended, 0},
      {Extended | 0x01, 0x10},
      {Extended | 0x02, 0x80000},
      {Extended | 0x04, 0x08},
      {Extended | 0x08, 0x04},
      {Extended | 0x10, 0x02},
      {Extended | 0x20, 0x01},
      {Extended | 0x400, 0x100},
      {Extended | 0x800, 0x200},
      {Extended | 0xC00, 0x300},
      {Extended | 0x1000, 0x40000},
      {0x000, 0x20000},
      {0x200, 0x10000},
      {0x33F, 0x8001F},
  };
  for (const auto& [x87, portable] : settings) {
    LoadX87Control(x87);
    // An empty mask changes nothing, so this call only reads the word in its portable form.
    const FpControl read = SetFpControl(0, 0);
    LoadX87Control(X87DefaultControl);
    SetFpControl(portable, UINT32_MAX);
    const uint32_t written = GetX87Control();
    // Rows such as 0x300 leave all exceptions unmasked, so the default returns before the test
    // framework runs again.
    LoadX87Control(X87DefaultControl);
    EXPECT_EQ(read, portable);
    EXPECT_EQ(Defined(written), x87);
  }
}

TEST_F(FpControlTest, ReservedPrecisionsTranslateToZeroBits) {
  LoadX87Control(0x013F);
  // SetFpControl returns the resulting setting, not the previous one. The reserved precision 0x100
  // reads as zero bits, which are then written back as 0x300, hence 0x0F3F.
  EXPECT_EQ(SetFpControl(UINT32_MAX, 0x300), 0x8031Fu);
  EXPECT_EQ(Defined(GetX87Control()), 0x0F3Fu);
  EXPECT_EQ(SetFpControl(0x30000, 0x30000), 0xB031Fu);
  EXPECT_EQ(Defined(GetX87Control()), 0x0C3Fu);
}

TEST_F(FpControlTest, X87SettersReturnThePreviousWord) {
  // Of 0xF400 only 0x0400 passes the mask, so the word becomes 0x073F.
  EXPECT_EQ(Defined(SetX87ControlMasked(0xF400, 0x0C00)), 0x033Fu);
  EXPECT_EQ(Defined(UpdateX87Control(0x0400, 0x0C00)), 0x073Fu);
  EXPECT_EQ(Defined(UpdateX87Control(0x0800, 0x0300)), 0x073Fu);  // the value lies outside the mask, and is set
  // The last update cleared 0x0300 from 0x073F and then added 0x0800: 0x043F | 0x0800 = 0x0C3F.
  EXPECT_EQ(Defined(GetX87Control()), 0x0C3Fu);
}

TEST_F(FpControlTest, MxcsrSettersReturnThePreviousWord) {
  // The mask drops the upper half of the value, whose reserved bits would fault if loaded. What is
  // stored is 0x1F80 | 0xA001 = 0xBF81.
  EXPECT_EQ(SetMxcsrMasked(0xFFFF'A001, 0xE001), 0x1F80u);
  EXPECT_EQ(UpdateMxcsrRounding(0x2000), 0xBF81u);
  // The rounding was already 0x2000, so the call before changed nothing. This one swaps it for
  // 0x4000 and leaves 0xDF81.
  EXPECT_EQ(UpdateMxcsrRounding(0x4000), 0xBF81u);
  EXPECT_EQ(ResetMxcsr(), 0xDF81u);
  EXPECT_EQ(GetMxcsr(), 0x1F80u);
}

TEST_F(FpControlTest, ReportsAndClearsTheExceptionFlags) {
  using Limits = std::numeric_limits<long double>;
  const struct {
    long double dividend;
    long double divisor;
    uint32_t x87;
    FpControl portable;
  } cases[] = {{0, 0, 0x01, 0x10},
               {1, 0, 0x04, 0x08},
               {1, 3, 0x20, 0x01},
               {Limits::max(), Limits::min(), 0x28, 0x05},
               {Limits::min(), Limits::max(), 0x30, 0x03}};
  // The status word also holds condition codes and the stack top, which this mask removes.
  constexpr uint32_t Flags = 0x3F;
  for (const auto& [dividend, divisor, x87, portable] : cases) {
    Divide(dividend, divisor);
    EXPECT_EQ(GetX87Status() & Flags, x87);
    EXPECT_EQ(GetFpStatus(), portable);
    EXPECT_EQ(GetFpStatusAndClear(), portable);
    EXPECT_EQ(GetFpStatus(), 0u);
    // Flags are sticky and were just cleared, so a second division raises them again for the other
    // clearing routine.
    Divide(dividend, divisor);
    EXPECT_EQ(GetX87StatusAndClear() & Flags, x87);
    EXPECT_EQ(GetX87Status() & Flags, 0u);
  }
}

TEST(DoubleClasses, AreToldFromTheBits) {
  const struct {
    uint64_t bits;
    int32_t isNan;
    int32_t isFinite;
  } cases[] = {{0, 0, 1},
               {1, 0, 1},
               {0x7FEF'FFFF'FFFF'FFFF, 0, 1},
               {0x7FF0'0000'0000'0000, 0, 0},
               {0x7FF0'0000'0000'0001, 1, 0},
               {0x7FF4'0000'0000'0000, 1, 0},
               {0x7FF8'0000'0000'0000, 1, 0}};
  for (const auto& [bits, isNan, isFinite] : cases) {
    // The sign bit must not matter, so each pattern is tried as a positive and as a negative
    // value.
    for (const uint64_t sign : {uint64_t{0}, uint64_t{1} << 63}) {
      EXPECT_EQ(IsNanF64(std::bit_cast<double>(sign | bits)), isNan) << std::hex << (sign | bits);
      EXPECT_EQ(IsFiniteF64(std::bit_cast<double>(sign | bits)), isFinite) << std::hex << (sign | bits);
    }
  }
}

}  // namespace
}  // namespace dsp::test
