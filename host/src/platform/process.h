#pragma once

#include <string>
#include <vector>

#include "commands/result.h"

namespace orvane::platform {

// Starts a program found on PATH with exactly these arguments (arguments[0] is the program),
// never through a shell, and does not wait for it. Fails with the system's description when
// the program cannot be started.
Status startDetached(const std::vector<std::string>& arguments);

// Opens a file or a link with the user's default program.
Status openWithDefaultProgram(const std::string& target);

}  // namespace orvane::platform
