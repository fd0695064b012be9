#pragma once

#include <string>
#include <string_view>

namespace orvane::window {

// Where the window's page reaches the host on its loopback origin.
inline constexpr std::string_view kLaunchPath = "/__orvane__/lancement";
inline constexpr std::string_view kCommandPath = "/__orvane__/commande";

// The script put at the top of the entry page's head, before the page's own scripts: it
// defines `window.__ORVANE_HOTE__` with the same contract as the desktop web view's bridge.
// `invoke(name, args)` posts {name, args} to the command path of the same origin (the
// window's cookie goes with it) and answers a Promise of the command's result, rejected with
// the command's French text; `plateforme` names the operating system.
std::string fetchBridgeScript(std::string_view platform_name);

}  // namespace orvane::window
