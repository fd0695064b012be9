#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>

namespace orvane::lan {

// One applied mutation: its identifier, when it was applied and the revision it made.
struct AppliedOperation {
    std::string opUuid;
    std::uint64_t appliedAtMs = 0;
    std::uint64_t revision = 0;
};

// The identifiers of the applied mutations, so that a replay is recognised. An operation is
// kept for at least seven days or among the last hundred thousand, whichever keeps it
// longer; beyond a quarter of a million the oldest go whatever their age, so that memory
// and the file stay bounded even under a flood of writes.
class AppliedOperations {
  public:
    struct Limits {
        std::uint64_t keepMs = 7ULL * 24 * 60 * 60 * 1000;
        std::size_t keepCount = 100000;
        std::size_t hardLimit = 250000;
    };

    AppliedOperations() = default;
    explicit AppliedOperations(Limits limits) : limits_(limits) {}
    AppliedOperations(const AppliedOperations& other);
    AppliedOperations& operator=(const AppliedOperations& other);
    // Moving keeps the entries where they are, and so the index valid.
    AppliedOperations(AppliedOperations&&) noexcept = default;
    AppliedOperations& operator=(AppliedOperations&&) noexcept = default;

    bool contains(std::string_view opUuid) const { return index_.contains(opUuid); }
    // Adds an operation not held yet (a held one is ignored), then forgets what falls out of
    // the window.
    void add(AppliedOperation operation, std::uint64_t nowMs);
    void clear();

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::deque<AppliedOperation>& entries() const { return entries_; }

  private:
    void forgetBeyondWindow(std::uint64_t nowMs);

    Limits limits_;
    // The index points into the entries, which a deque never moves when it grows or
    // shrinks at its ends.
    std::deque<AppliedOperation> entries_;
    std::unordered_set<std::string_view> index_;
};

}  // namespace orvane::lan
