#pragma once

#include <cstdint>

#include "dsp/core/fp_control.h"

namespace plugin {

/// While it lives, this thread computes at full precision, rounds to nearest and traps nothing, whatever its owner has
/// chosen. Afterwards the owner's control words are back, with no exception of ours left to trap later. Neither the
/// host nor the driver may be called meanwhile.
class DefaultArithmetic {
 public:
  DefaultArithmetic() : x87Control_(dsp::GetX87Control()), mxcsr_(dsp::ResetMxcsr()) {
    SwitchX87(dsp::X87DefaultControl);
  }
  DefaultArithmetic(const DefaultArithmetic&) = delete;
  DefaultArithmetic& operator=(const DefaultArithmetic&) = delete;
  ~DefaultArithmetic() {
    SwitchX87(x87Control_);
    dsp::LoadMxcsr(mxcsr_);
  }

 private:
  // A flag raised under one control word would trap under another that unmasks it.
  static void SwitchX87(uint32_t control) {
    dsp::GetX87StatusAndClear();
    dsp::LoadX87Control(control);
  }

  uint32_t x87Control_;
  uint32_t mxcsr_;
};

}  // namespace plugin
