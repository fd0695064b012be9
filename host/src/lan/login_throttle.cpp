/*
 * Combines two per-key limiters and one overall ceiling. The recordFailure overloads feed the
 * counts that admit and identifierBlocked consult.
 */
#include "lan/login_throttle.h"

namespace orvane::lan {

LoginThrottle::Verdict LoginThrottle::admit(const std::string& addressKey, std::uint64_t nowMs) {
    // The ceiling comes first, so while it is crossed even an address with no failures gets Busy.
    if (overall_.crossed(nowMs)) return Verdict::Busy;
    return addresses_.standing(addressKey, nowMs) == AttemptLimiter::Standing::Free
               ? Verdict::Allowed
               : Verdict::Refused;
}

bool LoginThrottle::identifierBlocked(const std::string& identifier, std::uint64_t nowMs) {
    return identifiers_.standing(identifier, nowMs) != AttemptLimiter::Standing::Free;
}

void LoginThrottle::recordFailure(const std::string& addressKey, std::uint64_t nowMs) {
    addresses_.recordFailure(addressKey, nowMs);
    overall_.record(nowMs);
}

void LoginThrottle::recordFailure(const std::string& addressKey, const std::string& identifier,
                                  std::uint64_t nowMs) {
    // This already counts the address and the overall failure, so a caller uses one overload per
    // failed attempt, not both.
    recordFailure(addressKey, nowMs);
    identifiers_.recordFailure(identifier, nowMs);
}

}  // namespace orvane::lan
