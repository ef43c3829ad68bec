// The way of the samples from the driver's callback to the host's. Nothing on it allocates, locks or waits.
#pragma once

#include <cstdint>

#include "dsp/core/types.h"

namespace plugin {

/// The plug-in's DriverCallback. It appends each channel's run to that channel's intake buffer; then every whole intake
/// block is filtered, scaled and handed to the host, and the rest waits for the next call. Outside a reception, or with
/// a null block, it does nothing.
void SampleCallback(int32_t, int32_t, int32_t, const dsp::ComplexF32* block);

}  // namespace plugin
