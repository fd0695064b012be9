#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/result.h"

namespace orvane::app {

enum class WindowKind {
    // The desktop web view (Linux: GTK and WebKitGTK, in a module loaded at run time), and
    // nothing else: a start-up failure when its module cannot be loaded.
    Embedded,
    // The desktop web view when its module loads, otherwise the window in a browser (the
    // Linux default, so that the program also starts where WebKitGTK is not installed).
    EmbeddedElseBrowser,
    // The interface served on the loopback address and shown in an application window of
    // the system's browser (Microsoft Edge on Windows).
    Browser,
    // Served on the loopback address, with the launch address printed instead of a browser
    // started: for tests, where another browser stands in.
    ServeOnly,
};

struct LaunchOptions {
    WindowKind window;
    std::uint16_t port;                  // of the loopback origin
    std::optional<std::string> browser;  // a browser program chosen by the person
};

// Reads the program's arguments (after its name):
//   --fenetre=integree | navigateur | aucune   the window (default: on Linux integree,
//                                              else navigateur when it cannot be loaded;
//                                              navigateur on Windows, which has no other)
//   --port=<1-65535>                           the loopback port (default: the identity's)
//   --navigateur=<program>                     the browser to start
// Anything else is refused with a French message.
Result<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& arguments);

}  // namespace orvane::app
