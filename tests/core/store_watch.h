#pragma once

#include <cstddef>
#include <functional>

namespace dsp::test {

/// Runs `work`, and tells whether its first store into the page at `page` bypasses the cache. Such a store leaves the
/// same bytes as any other, so the page is made to fault once and the instruction that faulted is looked at. Linux
/// only.
bool StreamsInto(std::byte* page, const std::function<void()>& work);

}  // namespace dsp::test
