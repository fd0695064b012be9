/*
 * Looks a variable up with getenv at each call and copies the value, since getenv's pointer can go
 * stale.
 */
#include <cstdlib>

#include "platform/environment.h"

namespace orvane::platform {

EnvironmentLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
    };
}

}  // namespace orvane::platform
