// How a public operation finds its implementation. Each operation keeps its table and its stub beside itself.
#pragma once

#include <array>
#include <cstdint>

namespace dsp {

/// Slots 0 and 1 belong to Sse2, 2 and 3 to Sse3, 4 to Sse41, 5 to Avx and 6 to Avx2.
inline constexpr int DispatchSlots = 7;

template <class Signature>
using DispatchTable = std::array<Signature*, DispatchSlots>;

/// The slot that every stub takes. Neither the library nor the plug-in writes it, so Sse2 serves every call.
inline uint32_t DispatchIndex = 0;

}  // namespace dsp
