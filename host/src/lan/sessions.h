#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "lan/shared_state.h"

namespace orvane::lan {

inline constexpr std::uint64_t kSessionIdleLimitMs = 300000;
inline constexpr std::uint64_t kSessionLifetimeMs = 86400000;

// Not revoked, not past its end, and used within the last five minutes.
bool isActiveSession(const Json& session, std::uint64_t nowMs);

// Copies of the active sessions, all their keys included.
Json activeSessions(const SharedState& state, std::uint64_t nowMs);

// A refused validation: its French message (answered with 401).
struct SessionRefusal {
    std::string message;
};

// Checks the bearer token of a request and answers the index of its account in `comptes`.
// Marks the session revoked when it is found expired or its account deactivated, and
// refreshes its last activity when it passes.
std::variant<std::size_t, SessionRefusal> validateSession(SharedState& state,
                                                          std::string_view token,
                                                          std::uint64_t nowMs);

// Marks revoked every session holding this token.
void revokeToken(SharedState& state, std::string_view token);

}  // namespace orvane::lan
