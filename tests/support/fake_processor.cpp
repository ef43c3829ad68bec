#include "tests/support/fake_processor.h"

#include <cstring>

#include "dsp/core/cache_size.h"

namespace dsp::test {
namespace {

FakeProcessor* current = nullptr;

void ForgetCacheSize() {
  StoredCacheSize.status = CacheSizeAnswer::NotAsked;
  StoredCacheSize.bytes = 0;
}

}  // namespace

FakeProcessor::FakeProcessor(uint32_t maxLeaf, std::string_view vendor) : real_(CpuidSource) {
  uint32_t words[3];
  std::memcpy(words, vendor.data(), sizeof words);
  SetLeaf(0, {.eax = maxLeaf, .ebx = words[0], .ecx = words[2], .edx = words[1]});
  current = this;
  CpuidSource = {Exists, Execute};
  ForgetCacheSize();
}

FakeProcessor::~FakeProcessor() {
  ForgetCacheSize();
  CpuidSource = real_;
  current = nullptr;
}

bool FakeProcessor::Exists() { return current->hasCpuid_; }

CpuidRegisters FakeProcessor::Execute(uint32_t leaf, uint32_t subleaf) {
  ++current->queries_;
  return current->answers_[{leaf, subleaf}];
}

}  // namespace dsp::test
