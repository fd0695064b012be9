/*
 * Checks that a function can return either a plain value or a failure as a Result, with 8 giving 4
 * and 7 the error.
 */
#include "commands/result.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

Result<int> half(int n) {
    if (n % 2 != 0) return failure("Nombre impair : " + std::to_string(n));
    return n / 2;
}

TEST(Result, CarriesValueOrFrenchError) {
    auto good = half(8);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.value(), 4);

    auto bad = half(7);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "Nombre impair : 7");
}

}  // namespace
}  // namespace orvane
