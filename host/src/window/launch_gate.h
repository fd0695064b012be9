#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::window {

// Lets only the window this program opened into its loopback server. The launch address
// carries a one-time code; the first request that shows it gets, in exchange, a cookie
// holding a secret drawn for this run, which every later request must carry. A code shown a
// second time, or any other code, gets nothing. Another browser, another page or another
// local program never learns the secret: the cookie is HttpOnly and SameSite=Strict.
class LaunchGate {
  public:
    // `draw` answers a fresh random secret (hexadecimal text) at each call.
    explicit LaunchGate(const std::function<std::string()>& draw);

    const std::string& launchCode() const { return code_; }

    // The secret for the cookie, the first time the right code is shown; nothing otherwise.
    std::optional<std::string> exchange(std::string_view code);

    // Whether a "Cookie" header carries the run's secret.
    bool admits(const std::string* cookie_header) const;

    // The "Set-Cookie" value that hands the secret to the window.
    static std::string cookieHeader(std::string_view secret);

    static constexpr std::string_view kCookieName = "orvane_fenetre";

  private:
    std::mutex lock_;
    const std::string code_;
    const std::string secret_;
    bool used_ = false;
};

}  // namespace orvane::window
