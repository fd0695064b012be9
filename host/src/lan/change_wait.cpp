#include "lan/change_wait.h"

#include <charconv>
#include <string>

#include "lan/routing.h"

namespace orvane::lan {

std::optional<std::uint64_t> awaitedRevision(const HttpRequest& request) {
    if (request.method != "GET" || route(request.method, request.path) != Route::ApiInfo) {
        return std::nullopt;
    }
    const std::string text = queryValue(request.query, "attendre_revision");
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t revision = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, revision);
    if (error != std::errc() || stop != end) return std::nullopt;
    return revision;
}

}  // namespace orvane::lan
