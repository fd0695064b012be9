#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace orvane::lan {

// Counts failed attempts (invitation codes, logins) per key, such as a client address or
// an identifier. After `maxFailures` failures within `window` ms the key is refused for
// `blockDuration` ms, so that a six-digit code cannot be swept in its 15 minutes.
class AttemptLimiter {
  public:
    struct Limits {
        std::size_t maxFailures = 10;
        std::uint64_t windowMs = 5 * 60 * 1000;
        std::uint64_t blockMs = 5 * 60 * 1000;
        std::size_t maxKeys = 4096;
    };

    AttemptLimiter() = default;
    explicit AttemptLimiter(Limits limits) : limits_(limits) {}

    bool blocked(const std::string& key, std::uint64_t nowMs) const;
    void recordFailure(const std::string& key, std::uint64_t nowMs);
    void clear(const std::string& key) { entries_.erase(key); }

  private:
    struct Entry {
        std::deque<std::uint64_t> failures;
        std::uint64_t blockedUntil = 0;
    };
    void forgetStale(std::uint64_t nowMs);

    Limits limits_;
    std::map<std::string, Entry> entries_;
};

}  // namespace orvane::lan
