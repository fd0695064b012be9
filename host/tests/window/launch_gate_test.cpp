/*
 * Checks the gate that trades a one-time launch code for a lasting secret, then admits requests
 * whose cookie carries that secret. A counting generator replaces random draws, making both values
 * predictable; the last test uses real random ones.
 */
#include "window/launch_gate.h"

#include <gtest/gtest.h>

#include "platform/crypto.h"

namespace orvane::window {
namespace {

// Draws "code-1", "secret-2"… so that the test knows both.
std::function<std::string()> counting() {
    // The count lives inside the returned function, so each gate starts again at "code-1" and its
    // second draw is "secret-2".
    return [count = 0]() mutable {
        ++count;
        return std::string(count == 1 ? "code-" : "secret-") + std::to_string(count);
    };
}

TEST(LaunchGate, TheCodeIsExchangedOnceForTheSecret) {
    LaunchGate gate(counting());
    EXPECT_EQ(gate.launchCode(), "code-1");
    // Wrong guesses, including a prefix and an empty string, must not use up the code: the right
    // one still works afterwards.
    EXPECT_EQ(gate.exchange("code-2"), std::nullopt);
    EXPECT_EQ(gate.exchange("code-"), std::nullopt);
    EXPECT_EQ(gate.exchange(""), std::nullopt);
    EXPECT_EQ(gate.exchange("code-1"), "secret-2");
    // Replayed: refused, even with the right code.
    EXPECT_EQ(gate.exchange("code-1"), std::nullopt);
}

TEST(LaunchGate, OnlyTheCookieWithTheSecretIsAdmitted) {
    LaunchGate gate(counting());
    const std::string good = "orvane_fenetre=secret-2";
    const std::string among = "theme=sombre; orvane_fenetre=secret-2; x=1";
    const std::string wrong = "orvane_fenetre=secret-3";
    const std::string code = "orvane_fenetre=code-1";
    const std::string other_name = "autre=secret-2";
    // No exchange happens in this test, so admission depends on the cookie value alone and not on
    // the code having been spent.
    EXPECT_TRUE(gate.admits(&good));
    EXPECT_TRUE(gate.admits(&among));
    EXPECT_FALSE(gate.admits(&wrong));
    EXPECT_FALSE(gate.admits(&code));
    EXPECT_FALSE(gate.admits(&other_name));
    EXPECT_FALSE(gate.admits(nullptr));
}

TEST(LaunchGate, TheCookieStaysWithTheWindow) {
    EXPECT_EQ(LaunchGate::cookieHeader("abc"),
              "orvane_fenetre=abc; Path=/; HttpOnly; SameSite=Strict");
}

TEST(LaunchGate, RealDrawsGiveDistinctCodesAndSecrets) {
    LaunchGate first([] { return platform::randomHex(32); });
    LaunchGate second([] { return platform::randomHex(32); });
    // 32 random bytes written in hexadecimal give 64 characters.
    EXPECT_EQ(first.launchCode().size(), 64u);
    EXPECT_NE(first.launchCode(), second.launchCode());
    const auto secret = first.exchange(first.launchCode());
    ASSERT_TRUE(secret.has_value());
    EXPECT_NE(*secret, first.launchCode());
    EXPECT_EQ(secret->size(), 64u);
}

}  // namespace
}  // namespace orvane::window
