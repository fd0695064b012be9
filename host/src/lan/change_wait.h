#pragma once

#include <cstdint>
#include <optional>

#include "lan/http_request.h"

namespace orvane::lan {

// A device that holds revision N may ask GET /api/wifi/info?attendre_revision=N: the answer
// then waits until the server's revision is no longer N (or a while passes), so that the
// device learns of a change at once instead of at its next periodic check. Answers the
// revision such a request names; nothing for any other request.
std::optional<std::uint64_t> awaitedRevision(const HttpRequest& request);

}  // namespace orvane::lan
