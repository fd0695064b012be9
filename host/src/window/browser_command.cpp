/*
 * Puts each argument in an element of its own, program first, so a path with spaces stays one
 * argument. Paths become UTF-8 text.
 */
#include "window/browser_command.h"

#include "platform/path_text.h"

namespace orvane::window {

std::vector<std::string> browserArguments(const BrowserLaunch& launch) {
    return {
        platform::utf8FromPath(launch.program),
        "--app=" + launch.address,
        "--user-data-dir=" + platform::utf8FromPath(launch.profile),
        "--no-first-run",
        "--no-default-browser-check",
        "--window-size=" + std::to_string(launch.width) + "," + std::to_string(launch.height),
    };
}

}  // namespace orvane::window
