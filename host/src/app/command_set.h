#pragma once

#include "commands/registry.h"
#include "commands/result.h"

namespace orvane::app {

// Registers every command the interface may call into the registry of a running program.
Status registerApplicationCommands(commands::Registry& registry);

}  // namespace orvane::app
