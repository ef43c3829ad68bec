#include "plugin/state.h"

namespace plugin {

constinit PluginState State{};

}  // namespace plugin
