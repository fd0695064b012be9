/*
 * Chooses a route by exact comparison of method and path against a small table, with fallbacks for
 * what the table lacks.
 */
#include "lan/routing.h"

#include <array>

namespace orvane::lan {
namespace {

struct ApiRoute {
    std::string_view method;
    std::string_view path;
    Route route;
};

constexpr std::array kApiRoutes{
    ApiRoute{"GET", "/api/wifi/info", Route::ApiInfo},
    ApiRoute{"GET", "/api/wifi/salt", Route::ApiSalt},
    ApiRoute{"POST", "/api/wifi/login", Route::ApiLogin},
    ApiRoute{"POST", "/api/wifi/logout", Route::ApiLogout},
    ApiRoute{"POST", "/api/wifi/mutate", Route::ApiMutate},
    ApiRoute{"POST", "/api/wifi/rejoindre", Route::ApiRejoindre},
    ApiRoute{"GET", "/api/wifi/snapshot", Route::ApiSnapshot},
};

}  // namespace

Route route(std::string_view method, std::string_view path) {
    // Tested before the table, so OPTIONS gets this route on every path.
    if (method == "OPTIONS") return Route::Options;
    for (const ApiRoute& api : kApiRoutes) {
        if (api.method == method && api.path == path) return api.route;
    }
    // Also reached by GET on an unknown API path and by HEAD on a known one, whereas POST to
    // "/api/wifi/info" ends as MethodNotAllowed.
    if (method == "GET" || method == "HEAD") return Route::StaticFile;
    return Route::MethodNotAllowed;
}

}  // namespace orvane::lan
