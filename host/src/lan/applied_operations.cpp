/*
 * Keeps the entries in arrival order beside an index of views into their strings, so each change
 * must update both in an order that leaves no view dangling.
 */
#include "lan/applied_operations.h"

namespace orvane::lan {

AppliedOperations::AppliedOperations(const AppliedOperations& other) : limits_(other.limits_) {
    for (const AppliedOperation& operation : other.entries_) {
        entries_.push_back(operation);
        // The view must come from the stored string; one taken from `other` would dangle once
        // `other` is gone.
        index_.insert(entries_.back().opUuid);
    }
}

AppliedOperations& AppliedOperations::operator=(const AppliedOperations& other) {
    if (this != &other) *this = AppliedOperations(other);
    return *this;
}

void AppliedOperations::add(AppliedOperation operation, std::uint64_t nowMs) {
    if (contains(operation.opUuid)) return;
    entries_.push_back(std::move(operation));
    index_.insert(entries_.back().opUuid);
    forgetBeyondWindow(nowMs);
}

void AppliedOperations::clear() {
    index_.clear();
    entries_.clear();
}

void AppliedOperations::forgetBeyondWindow(std::uint64_t nowMs) {
    while (entries_.size() > limits_.keepCount) {
        const AppliedOperation& oldest = entries_.front();
        // At 100,001 entries, an oldest aged six days stays and one aged seven goes; above the
        // hard limit age no longer matters.
        const bool old = oldest.appliedAtMs + limits_.keepMs <= nowMs;
        if (!old && entries_.size() <= limits_.hardLimit) break;
        index_.erase(oldest.opUuid);
        entries_.pop_front();
    }
}

}  // namespace orvane::lan
