#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "commands/result.h"
#include "updates/update_context.h"

namespace orvane::updates {

// Manifest bodies above this size are refused.
inline constexpr std::size_t kLargestManifest = 1024 * 1024;

// `verifier_manifeste_maj_http`: fetches the manifest at `address` and answers the JSON text
// {"status", "body", "error"}. Refuses an address outside the manifest allow-list; every
// failure of the transfer is an answer with `status` 0 and an `error`, never a refusal.
Result<nlohmann::json> fetchManifest(const UpdateContext& context, std::string_view address);

}  // namespace orvane::updates
