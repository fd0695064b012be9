#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "commands/registry.h"
#include "commands/result.h"

namespace orvane::commands {

// Checks a call's argument object against a command's specs. Answers an object holding only
// the declared keys that were sent (optional keys sent as null are left out), or the French
// rejection for the first missing or ill-typed key.
Result<nlohmann::json> checkArguments(const std::vector<ArgumentSpec>& specs,
                                      const nlohmann::json& arguments);

}  // namespace orvane::commands
