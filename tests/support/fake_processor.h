#pragma once

#include <map>
#include <string_view>
#include <utility>

#include "dsp/core/cpuid.h"

namespace dsp::test {

/// Answers CPUID for the library while it lives, and counts the questions. A leaf that has not been given answers
/// with zeros. GetMaxCacheSize forgets its answer when the fake comes and when it goes.
class FakeProcessor {
 public:
  /// Leaf 0 reports `maxLeaf` and the twelve characters of `vendor`.
  explicit FakeProcessor(uint32_t maxLeaf, std::string_view vendor = "GenuineIntel");
  FakeProcessor(const FakeProcessor&) = delete;
  FakeProcessor& operator=(const FakeProcessor&) = delete;
  ~FakeProcessor();

  void SetLeaf(uint32_t leaf, CpuidRegisters answer, uint32_t subleaf = 0) { answers_[{leaf, subleaf}] = answer; }
  void RemoveCpuid() { hasCpuid_ = false; }

  int Queries() const { return queries_; }

 private:
  static bool Exists();
  static CpuidRegisters Execute(uint32_t leaf, uint32_t subleaf);

  CpuidFunctions real_;
  std::map<std::pair<uint32_t, uint32_t>, CpuidRegisters> answers_;
  bool hasCpuid_ = true;
  int queries_ = 0;
};

}  // namespace dsp::test
