#pragma once

#include "commands/registry.h"
#include "updates/update_context.h"

namespace orvane::updates {

// Registers `verifier_manifeste_maj_http` and `telecharger_et_lancer_maj_exe`, both on the
// worker pool.
Status registerUpdateCommands(commands::Registry& registry, UpdateContext context);

}  // namespace orvane::updates
