#pragma once

#include <cstddef>
#include <functional>

#include "commands/result.h"

namespace orvane::platform {

// Runs `work` on a new thread with the given stack size and waits for it. Fails, without
// running anything, when the thread cannot be created.
Status runOnThreadWithStack(std::size_t stack_bytes, const std::function<void()>& work);

}  // namespace orvane::platform
