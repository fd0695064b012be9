#pragma once

#include <cstdint>
#include <string>

#include "lan/attempt_limiter.h"

namespace orvane::lan {

// Slows down guessing of invitation codes, identifiers and PINs. Failures count per client
// address, per identifier (only identifiers of existing accounts, so made-up ones cost
// nothing to remember) and for every caller together.
class LoginThrottle {
  public:
    struct Limits {
        AttemptLimiter::Limits perKey;
        FailureCeiling::Limits overall;
    };

    enum class Verdict {
        Allowed,
        Refused,  // this address failed too often, or cannot be followed now
        Busy,     // every caller together failed too often in the last minute
    };

    LoginThrottle() = default;
    explicit LoginThrottle(Limits limits)
        : addresses_(limits.perKey), identifiers_(limits.perKey), overall_(limits.overall) {}

    // Before an attempt from `addressKey` is looked at.
    Verdict admit(const std::string& addressKey, std::uint64_t nowMs);
    // Whether an existing identifier is refused for now.
    bool identifierBlocked(const std::string& identifier, std::uint64_t nowMs);

    void recordFailure(const std::string& addressKey, std::uint64_t nowMs);
    void recordFailure(const std::string& addressKey, const std::string& identifier,
                       std::uint64_t nowMs);
    void clearIdentifier(const std::string& identifier) { identifiers_.clear(identifier); }

  private:
    AttemptLimiter addresses_;
    AttemptLimiter identifiers_;
    FailureCeiling overall_;
};

}  // namespace orvane::lan
