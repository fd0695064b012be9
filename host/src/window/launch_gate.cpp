/*
 * Holds the one-time code and the run's secret, trading the first for the second once, then
 * checking the secret on later requests.
 */
#include "window/launch_gate.h"

#include "platform/crypto.h"
#include "window/http_message.h"

namespace orvane::window {

// Members are initialised in declaration order, so the first draw is the code and the second the
// secret.
LaunchGate::LaunchGate(const std::function<std::string()>& draw) : code_(draw()), secret_(draw()) {}

std::optional<std::string> LaunchGate::exchange(std::string_view code) {
    std::lock_guard guard(lock_);
    // Test and mark happen under one lock, so two simultaneous requests cannot both obtain the
    // secret.
    if (used_ || code_.empty() || !platform::constantTimeEquals(code, code_)) return std::nullopt;
    used_ = true;
    return secret_;
}

bool LaunchGate::admits(const std::string* cookie_header) const {
    if (cookie_header == nullptr || secret_.empty()) return false;
    const auto value = cookieValue(*cookie_header, kCookieName);
    return value.has_value() && platform::constantTimeEquals(*value, secret_);
}

std::string LaunchGate::cookieHeader(std::string_view secret) {
    return std::string(kCookieName) + "=" + std::string(secret) +
           "; Path=/; HttpOnly; SameSite=Strict";
}

}  // namespace orvane::window
