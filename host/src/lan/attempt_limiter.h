#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace orvane::lan {

// Counts failed attempts per key (a client address, an existing identifier). After
// `maxFailures` failures within `windowMs` the key is refused for `blockMs`. The table holds
// at most `maxKeys` keys. A key is forgotten only once it is neither blocked nor holding a
// failure within the window; while the table is full of keys that are, a new key is refused
// rather than any known one forgotten.
class AttemptLimiter {
  public:
    struct Limits {
        std::size_t maxFailures = 10;
        std::uint64_t windowMs = 5 * 60 * 1000;
        std::uint64_t blockMs = 5 * 60 * 1000;
        std::size_t maxKeys = 4096;
    };

    enum class Standing {
        Free,
        Blocked,
        NoRoom,  // unknown, and the table is full of live keys
    };

    AttemptLimiter() = default;
    explicit AttemptLimiter(Limits limits) : limits_(limits) {}

    // May forget stale keys to make room for an unknown one.
    Standing standing(const std::string& key, std::uint64_t nowMs);
    // Not recorded when the key is unknown and there is no room for it.
    void recordFailure(const std::string& key, std::uint64_t nowMs);
    void clear(const std::string& key) { entries_.erase(key); }
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::deque<std::uint64_t> failures;
        std::uint64_t blockedUntil = 0;
    };
    bool live(const Entry& entry, std::uint64_t nowMs) const;
    void forgetStale(std::uint64_t nowMs);

    Limits limits_;
    std::unordered_map<std::string, Entry> entries_;
};

// A ceiling on failed attempts of every caller together: once `maxFailures` failures
// happened within the last `windowMs`, attempts wait until the oldest leaves the window, so
// no more than that many guesses are ever tried per window, however many addresses send them.
class FailureCeiling {
  public:
    struct Limits {
        std::size_t maxFailures = 30;
        std::uint64_t windowMs = 60 * 1000;
    };

    FailureCeiling() = default;
    explicit FailureCeiling(Limits limits) : limits_(limits) {}

    bool crossed(std::uint64_t nowMs);
    void record(std::uint64_t nowMs);

  private:
    void forgetOld(std::uint64_t nowMs);

    Limits limits_;
    std::deque<std::uint64_t> failures_;
};

}  // namespace orvane::lan
