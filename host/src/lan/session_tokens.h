#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "lan/shared_state.h"

namespace orvane::lan {

// The tokens of the sessions that may still be valid, readable without the shared state's
// lock, so that the connection loop can decide whether a request's body is worth reading.
// It may hold tokens of sessions ended since (the full check comes with the request), but
// never misses a valid one: it is published after every login and every load of sessions.
class SessionTokens {
  public:
    // Takes the sessions neither revoked nor past their end. The caller holds the lock of
    // the shared state.
    void publish(const SharedState& state);
    // Compares the token with every candidate in constant time.
    bool mayBeValid(std::string_view token, std::uint64_t nowMs) const;

  private:
    struct Entry {
        std::string token;
        std::uint64_t expiresMs = 0;
    };
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
};

}  // namespace orvane::lan
