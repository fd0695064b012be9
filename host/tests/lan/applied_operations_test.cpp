/*
 * Checks which operation ids AppliedOperations still remembers after many additions. Age and count
 * work together: an entry goes once it is both too old and outside the newest keepCount, while
 * hardLimit caps the total whatever the age. Each add receives the current time, so weeks pass
 * without waiting.
 */
#include "lan/applied_operations.h"

#include <gtest/gtest.h>

namespace orvane::lan {
namespace {

// The 64-bit type matters: 30 * kDay is 2,592,000,000, too large for a signed 32-bit integer.
constexpr std::uint64_t kDay = 24ULL * 60 * 60 * 1000;
constexpr std::uint64_t kStart = 1'765'000'000'000;

// The id depends on n alone, so reusing n produces a duplicate.
AppliedOperation operation(int n, std::uint64_t at) { return {"op-" + std::to_string(n), at, 0}; }

TEST(AppliedOperations, KeepsAHundredThousandWhateverTheirAge) {
    AppliedOperations applied;
    for (int i = 0; i < 100000; ++i) applied.add(operation(i, kStart), kStart);
    // Thirty days later, the hundred thousand newest are still known.
    const std::uint64_t later = kStart + 30 * kDay;
    // This makes 100,001 entries, so just one leaves: op-0. op-1 is as old but still among the
    // newest hundred thousand.
    applied.add(operation(100000, later), later);
    EXPECT_EQ(applied.size(), 100000U);
    EXPECT_FALSE(applied.contains("op-0"));
    EXPECT_TRUE(applied.contains("op-1"));
    EXPECT_TRUE(applied.contains("op-100000"));
}

TEST(AppliedOperations, KeepsSevenDaysWhateverTheirNumber) {
    AppliedOperations applied;
    for (int i = 0; i < 150000; ++i) applied.add(operation(i, kStart + i), kStart + i);
    EXPECT_EQ(applied.size(), 150000U);
    EXPECT_TRUE(applied.contains("op-0"));
    // Once a week has passed, the oldest go down to a hundred thousand.
    const std::uint64_t weekLater = kStart + 7 * kDay + 10;
    // The limit falls at kStart + 10, so op-0 to op-10 are at least seven days old and go: 150,001
    // - 11 = 149,990. op-11 is one millisecond short of seven days and stays, though the count is
    // still above 100,000.
    applied.add(operation(150000, weekLater), weekLater);
    EXPECT_FALSE(applied.contains("op-10"));
    EXPECT_TRUE(applied.contains("op-11"));
    EXPECT_EQ(applied.size(), 150000U - 10);
}

TEST(AppliedOperations, AFloodOfWritesStaysBounded) {
    // All entries share one timestamp, so age protects them all and only the hard limit removes
    // any, in order of insertion: op-75 to op-99 remain.
    AppliedOperations applied({.keepMs = 7 * kDay, .keepCount = 10, .hardLimit = 25});
    for (int i = 0; i < 100; ++i) applied.add(operation(i, kStart), kStart);
    EXPECT_EQ(applied.size(), 25U);
    EXPECT_TRUE(applied.contains("op-99"));
    EXPECT_TRUE(applied.contains("op-75"));
    EXPECT_FALSE(applied.contains("op-74"));
}

TEST(AppliedOperations, CopiesAndMovesKeepTheirIndex) {
    AppliedOperations applied;
    applied.add(operation(1, kStart), kStart);
    applied.add(operation(1, kStart), kStart);
    EXPECT_EQ(applied.size(), 1U);
    AppliedOperations copy = applied;
    // Clearing the source before querying the copy shows that they share no index.
    applied.clear();
    EXPECT_TRUE(copy.contains("op-1"));
    AppliedOperations moved = std::move(copy);
    moved.add(operation(2, kStart), kStart);
    EXPECT_TRUE(moved.contains("op-1"));
    EXPECT_TRUE(moved.contains("op-2"));
    // Assigns over an object that has been moved from, which must become fully usable again.
    copy = moved;
    EXPECT_TRUE(copy.contains("op-2"));
}

}  // namespace
}  // namespace orvane::lan
