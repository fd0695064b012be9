#pragma once

#include <cstdint>
#include <string_view>

#include "app/identity.h"

namespace orvane::app {

// The application and its one window, fixed at build time.
struct Configuration {
    std::string_view product_name = identity::kProductName;
    std::string_view version = identity::kVersion;
    std::string_view identifier = identity::kIdentifier;
    std::string_view entry_page = "index.html";
    std::string_view window_label = "main";
    std::string_view window_title = identity::kProductName;
    int width = 1200;
    int height = 800;
    int min_width = 360;
    int min_height = 560;
    // The loopback origin of the window in a browser: fixed, because the browser keeps the
    // records under the origin (its address and port) and a new port would lose them.
    std::uint16_t loopback_port = identity::kLoopbackPort;
};

inline constexpr Configuration kConfiguration{};

// The origin the interface is served from. The web view keeps the users' records under this
// origin, so it must never change.
inline constexpr std::string_view kAppScheme = "orvane";
inline constexpr std::string_view kAppOrigin = "orvane://app";

inline constexpr std::string_view kFatalStartMessage =
    "Erreur au démarrage de l'application ORVANE";
inline constexpr int kContextFailureExitCode = 101;

}  // namespace orvane::app
