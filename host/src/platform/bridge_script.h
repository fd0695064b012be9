#pragma once

#include <string>
#include <string_view>

namespace orvane::platform {

// The script injected at document start that defines `window.__ORVANE_HOTE__`: `invoke(name,
// args)` posts one JSON message to the named handler and answers a Promise of the command's
// result, rejected with the command's French text; `plateforme` names the operating system.
std::string bridgeScript(std::string_view handler_name, std::string_view platform_name);

}  // namespace orvane::platform
