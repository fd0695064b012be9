#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orvane::platform {

// Reads one environment variable; an unset or empty variable answers nothing.
// Injected so that folder choices can be tested under any environment.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

EnvironmentLookup processEnvironment();

}  // namespace orvane::platform
