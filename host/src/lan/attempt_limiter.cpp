#include "lan/attempt_limiter.h"

namespace orvane::lan {

bool AttemptLimiter::blocked(const std::string& key, std::uint64_t nowMs) const {
    const auto found = entries_.find(key);
    return found != entries_.end() && nowMs < found->second.blockedUntil;
}

void AttemptLimiter::recordFailure(const std::string& key, std::uint64_t nowMs) {
    if (entries_.size() >= limits_.maxKeys && !entries_.contains(key)) forgetStale(nowMs);
    if (entries_.size() >= limits_.maxKeys && !entries_.contains(key)) {
        // Still full of live keys: drop the one whose last failure is the oldest.
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            const std::uint64_t last = it->second.failures.empty() ? 0 : it->second.failures.back();
            const std::uint64_t best =
                oldest->second.failures.empty() ? 0 : oldest->second.failures.back();
            if (it->second.blockedUntil <= nowMs && last < best) oldest = it;
        }
        entries_.erase(oldest);
    }
    Entry& entry = entries_[key];
    while (!entry.failures.empty() && entry.failures.front() + limits_.windowMs <= nowMs) {
        entry.failures.pop_front();
    }
    entry.failures.push_back(nowMs);
    if (entry.failures.size() >= limits_.maxFailures) {
        entry.blockedUntil = nowMs + limits_.blockMs;
        entry.failures.clear();
    }
}

void AttemptLimiter::forgetStale(std::uint64_t nowMs) {
    std::erase_if(entries_, [&](const auto& item) {
        const Entry& entry = item.second;
        const bool recent =
            !entry.failures.empty() && entry.failures.back() + limits_.windowMs > nowMs;
        return !recent && entry.blockedUntil <= nowMs;
    });
}

}  // namespace orvane::lan
