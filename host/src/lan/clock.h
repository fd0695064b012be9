#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace orvane::lan {

// Milliseconds since 1970; injected so that expiry can be tested without waiting.
using Clock = std::function<std::uint64_t()>;

std::uint64_t systemNowMs();

// "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string isoUtcMillis(std::uint64_t ms);

}  // namespace orvane::lan
