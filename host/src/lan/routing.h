#pragma once

#include <string_view>

namespace orvane::lan {

enum class Route {
    Options,
    ApiInfo,
    ApiSalt,
    ApiLogin,
    ApiLogout,
    ApiMutate,
    ApiRejoindre,
    ApiSnapshot,
    StaticFile,
    MethodNotAllowed,
};

// Chooses the handler of a request from its upper-case method and its decoded path.
Route route(std::string_view method, std::string_view path);

}  // namespace orvane::lan
