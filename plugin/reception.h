// The start and stop sequences. Their contracts are those of StartRx and StopRx.
#pragma once

#include <cstdint>

#include "plugin/exports.h"

namespace plugin {

int32_t StartReception(RxSettings& settings);
void StopReception();

}  // namespace plugin
