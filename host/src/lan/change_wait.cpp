/*
 * Picks out the one kind of request that may be held: a GET on the info route naming a revision.
 */
#include "lan/change_wait.h"

#include "lan/routing.h"

namespace orvane::lan {

std::optional<std::uint64_t> awaitedRevision(const HttpRequest& request) {
    if (request.method != "GET" || route(request.method, request.path) != Route::ApiInfo) {
        return std::nullopt;
    }
    return queryNumber(request.query, "attendre_revision");
}

}  // namespace orvane::lan
