#pragma once

#include <cstdint>
#include <string>

#include "commands/registry.h"
#include "platform/web_window.h"
#include "window/http_message.h"
#include "window/launch_gate.h"

namespace orvane::window {

struct SiteSettings {
    std::uint16_t port = 0;
    std::string platform_name;  // "windows" or "linux", for the bridge
    std::string content_security_policy;
    platform::FileLookup files;
};

// What the window's loopback server answers. Everything is refused unless the request is
// addressed to our loopback address and port (no other host name, so no DNS rebinding) and
// comes from no other origin than ours; then every file and every command needs the cookie
// that only the launch address obtains.
class WindowSite {
  public:
    WindowSite(SiteSettings settings, LaunchGate& gate, const commands::Registry& registry);

    // "http://127.0.0.1:<port>"
    const std::string& origin() const { return origin_; }
    // The address the window opens first: the launch path with the one-time code.
    std::string launchAddress() const;

    Response answer(const Request& request) const;

  private:
    Response launch(const Request& request) const;
    Response command(const Request& request) const;
    Response file(const Request& request) const;

    SiteSettings settings_;
    LaunchGate& gate_;
    const commands::Registry& registry_;
    std::string host_;  // "127.0.0.1:<port>"
    std::string origin_;
};

}  // namespace orvane::window
