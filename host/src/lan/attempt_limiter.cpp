/*
 * Tracks failure times against a sliding window, per key with a block period and, separately, for
 * all callers together. Times are appended in call order, so expired ones are trimmed from the
 * front, which relies on `nowMs` not going backwards. Stale keys are swept only when an unknown
 * key meets a full table.
 */
#include "lan/attempt_limiter.h"

namespace orvane::lan {

bool AttemptLimiter::live(const Entry& entry, std::uint64_t nowMs) const {
    const bool recent = !entry.failures.empty() && entry.failures.back() + limits_.windowMs > nowMs;
    return recent || nowMs < entry.blockedUntil;
}

AttemptLimiter::Standing AttemptLimiter::standing(const std::string& key, std::uint64_t nowMs) {
    const auto found = entries_.find(key);
    if (found != entries_.end()) {
        return nowMs < found->second.blockedUntil ? Standing::Blocked : Standing::Free;
    }
    if (entries_.size() >= limits_.maxKeys) forgetStale(nowMs);
    return entries_.size() < limits_.maxKeys ? Standing::Free : Standing::NoRoom;
}

void AttemptLimiter::recordFailure(const std::string& key, std::uint64_t nowMs) {
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        // This call also sweeps stale keys, so the insertion below stays within `maxKeys`.
        if (standing(key, nowMs) == Standing::NoRoom) return;
        found = entries_.emplace(key, Entry{}).first;
    }
    Entry& entry = found->second;
    while (!entry.failures.empty() && entry.failures.front() + limits_.windowMs <= nowMs) {
        entry.failures.pop_front();
    }
    entry.failures.push_back(nowMs);
    if (entry.failures.size() >= limits_.maxFailures) {
        // With the defaults, a tenth failure at 1,000 ms blocks until 301,000 ms, when the key is
        // free again with an empty count.
        entry.blockedUntil = nowMs + limits_.blockMs;
        entry.failures.clear();
    }
}

void AttemptLimiter::forgetStale(std::uint64_t nowMs) {
    std::erase_if(entries_, [&](const auto& item) { return !live(item.second, nowMs); });
}

bool FailureCeiling::crossed(std::uint64_t nowMs) {
    forgetOld(nowMs);
    return failures_.size() >= limits_.maxFailures;
}

void FailureCeiling::record(std::uint64_t nowMs) {
    forgetOld(nowMs);
    // At the ceiling nothing is added, which bounds the deque.
    if (failures_.size() < limits_.maxFailures) failures_.push_back(nowMs);
}

void FailureCeiling::forgetOld(std::uint64_t nowMs) {
    while (!failures_.empty() && failures_.front() + limits_.windowMs <= nowMs) {
        failures_.pop_front();
    }
}

}  // namespace orvane::lan
