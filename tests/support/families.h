// Runs a test once per family, or once per dispatch slot. What the processor lacks is reported as skipped.
#pragma once

#include <gtest/gtest.h>

#include "dsp/core/dispatch.h"
#include "tests/support/runnable.h"

namespace dsp::test {

using SseFamilies = testing::Types<Sse2, Sse3, Sse41>;
using AvxFamilies = testing::Types<Avx, Avx2>;
using AllFamilies = testing::Types<Sse2, Sse3, Sse41, Avx, Avx2>;

template <class Family>
class FamilyTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!CanRun<Family>()) GTEST_SKIP() << "this processor lacks " << FamilyName<Family>();
  }
};

/// Sends the dispatch stubs to the slot GetParam() while a test runs.
class SlotTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!CanRunSlot(GetParam())) GTEST_SKIP() << "this processor lacks the family of slot " << GetParam();
    DispatchIndex = GetParam();
  }
  void TearDown() override { DispatchIndex = 0; }
};

}  // namespace dsp::test

/// Declares a suite of TYPED_TESTs whose TypeParam is each of `Families` in turn.
#define FAMILY_SUITE(Suite, Families)                    \
  template <class Family>                                \
  class Suite : public dsp::test::FamilyTest<Family> {}; \
  TYPED_TEST_SUITE(Suite, Families)

/// Declares a suite of TEST_Ps that run with DispatchIndex at each slot in turn.
#define SLOT_SUITE(Suite)                      \
  class Suite : public dsp::test::SlotTest {}; \
  INSTANTIATE_TEST_SUITE_P(EverySlot, Suite, testing::Range(0, dsp::DispatchSlots))
