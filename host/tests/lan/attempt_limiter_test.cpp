#include "lan/attempt_limiter.h"

#include <gtest/gtest.h>

#include "api_fixture.h"

namespace orvane::lan {
namespace {

using Standing = AttemptLimiter::Standing;
constexpr std::uint64_t kMinute = 60 * 1000;

AttemptLimiter smallTable() {
    return AttemptLimiter(
        {.maxFailures = 3, .windowMs = 5 * kMinute, .blockMs = 5 * kMinute, .maxKeys = 4});
}

TEST(AttemptLimiter, BlocksAKeyAfterItsFailuresForAWhile) {
    AttemptLimiter limiter = smallTable();
    limiter.recordFailure("a", 0);
    limiter.recordFailure("a", 1000);
    EXPECT_EQ(limiter.standing("a", 2000), Standing::Free);
    limiter.recordFailure("a", 2000);
    EXPECT_EQ(limiter.standing("a", 2000), Standing::Blocked);
    EXPECT_EQ(limiter.standing("a", 2000 + 5 * kMinute - 1), Standing::Blocked);
    EXPECT_EQ(limiter.standing("a", 2000 + 5 * kMinute), Standing::Free);
    // Failures older than the window do not add up.
    AttemptLimiter spread = smallTable();
    for (const std::uint64_t at : {std::uint64_t{0}, 3 * kMinute, 6 * kMinute, 9 * kMinute}) {
        spread.recordFailure("b", at);
    }
    EXPECT_EQ(spread.standing("b", 9 * kMinute), Standing::Free);
}

TEST(AttemptLimiter, FullTableRefusesNewKeysRatherThanForgetLiveOnes) {
    AttemptLimiter limiter = smallTable();
    for (int i = 0; i < 3; ++i) limiter.recordFailure("bloquee", 0);
    limiter.recordFailure("recente-1", 1000);
    limiter.recordFailure("recente-2", 1000);
    limiter.recordFailure("recente-3", 1000);
    ASSERT_EQ(limiter.size(), 4U);
    // A flood of new keys is not remembered, and forgets nobody.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(limiter.standing("nouvelle-" + std::to_string(i), 2000), Standing::NoRoom);
        limiter.recordFailure("nouvelle-" + std::to_string(i), 2000);
    }
    EXPECT_EQ(limiter.size(), 4U);
    EXPECT_EQ(limiter.standing("bloquee", 2000), Standing::Blocked);
    limiter.recordFailure("recente-1", 3000);
    limiter.recordFailure("recente-1", 3000);
    EXPECT_EQ(limiter.standing("recente-1", 3000), Standing::Blocked);
}

TEST(AttemptLimiter, StaleKeysMakeRoom) {
    AttemptLimiter limiter = smallTable();
    for (int i = 0; i < 4; ++i) limiter.recordFailure("ancienne-" + std::to_string(i), 0);
    for (int i = 0; i < 3; ++i) limiter.recordFailure("bloquee", 0);  // evicts nothing: full
    EXPECT_EQ(limiter.standing("bloquee", 0), Standing::NoRoom);
    // Five minutes later the failures have left the window: their keys may go.
    EXPECT_EQ(limiter.standing("nouvelle", 5 * kMinute), Standing::Free);
    limiter.recordFailure("nouvelle", 5 * kMinute);
    EXPECT_EQ(limiter.size(), 1U);
}

TEST(FailureCeiling, LetsThroughNoMoreThanItsFailuresPerWindow) {
    FailureCeiling ceiling({.maxFailures = 3, .windowMs = kMinute});
    ceiling.record(0);
    ceiling.record(10000);
    EXPECT_FALSE(ceiling.crossed(10000));
    ceiling.record(20000);
    EXPECT_TRUE(ceiling.crossed(20000));
    // Failures beyond the ceiling are not stacked up: the first leaves the window at 60 s.
    ceiling.record(30000);
    EXPECT_TRUE(ceiling.crossed(kMinute - 1));
    EXPECT_FALSE(ceiling.crossed(kMinute));
    ceiling.record(kMinute);
    EXPECT_TRUE(ceiling.crossed(kMinute));
    EXPECT_FALSE(ceiling.crossed(kMinute + 10000));
}

// --- Through the API -------------------------------------------------------------------

class Throttle : public ::testing::Test, public testing::ApiFixture {
  protected:
    Json guess(const std::string& identifier, const std::string& address) {
        return callJson(Route::ApiLogin, {{"identifiant", identifier}, {"pin_hash_hex", "faux"}},
                        "", "", address);
    }
    Json rightLogin(const std::string& identifier, const std::string& address) {
        return callJson(Route::ApiLogin,
                        {{"identifiant", identifier},
                         {"pin_hash_hex", "pin-" + identifier},
                         {"mot_de_passe_hash_hex", "mdp-" + identifier}},
                        "", "", address);
    }
};

TEST_F(Throttle, MadeUpIdentifiersCannotPushOutTheCountOfARealOne) {
    state.attempts = LoginThrottle({.perKey = {.maxFailures = 10,
                                               .windowMs = 5 * kMinute,
                                               .blockMs = 5 * kMinute,
                                               .maxKeys = 16},
                                    .overall = {.maxFailures = 100000, .windowMs = kMinute}});
    // Guesses on a real identifier from two addresses, with a flood of made-up identifiers
    // from two thousand other addresses in between.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(guess("gerant", "10.0.0.1")["__status"], 401);
    EXPECT_EQ(guess("gerant", "10.0.0.2")["__status"], 401);
    for (int i = 0; i < 2000; ++i) {
        guess("invente-" + std::to_string(i),
              "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250));
    }
    now += 1000;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(guess("gerant", "10.0.0.2")["__status"], 401);
    // Ten wrong PINs in all: the identifier is refused, even from the address that made only
    // five of them.
    const Json refused = rightLogin("gerant", "10.0.0.1");
    EXPECT_EQ(refused["__status"], 403);
    EXPECT_EQ(refused["erreur"],
              "Trop de tentatives infructueuses : patientez quelques minutes avant de réessayer.");
    // The table of addresses is full of live ones: a new address waits its turn.
    EXPECT_EQ(rightLogin("operatrice", "10.9.9.10")["__status"], 403);
    now += 5 * kMinute;
    EXPECT_EQ(rightLogin("operatrice", "10.9.9.10")["__status"], 200);
    EXPECT_EQ(rightLogin("gerant", "10.0.0.1")["__status"], 200);
}

TEST_F(Throttle, TooManyFailuresEverywhereSlowEveryone) {
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(guess("invente", "10.2.0." + std::to_string(i))["__status"], 401);
        now += 1000;
    }
    const Json busy = rightLogin("gerant", "10.3.0.1");
    EXPECT_EQ(busy["__status"], 403);
    EXPECT_EQ(busy["erreur"],
              "Trop de tentatives infructueuses sur l'appareil maître : patientez une minute "
              "avant de réessayer.");
    EXPECT_EQ(callJson(Route::ApiRejoindre, {{"code", "123456"}}, "", "", "10.3.0.2")["__status"],
              403);
    EXPECT_EQ(callJson(Route::ApiSalt, {}, "", "identifiant=gerant", "10.3.0.3")["__status"], 403);
    // As the oldest failures leave the last minute, attempts are let through again.
    now += 30 * 1000;
    EXPECT_EQ(rightLogin("gerant", "10.3.0.1")["__status"], 200);
}

TEST_F(Throttle, UnknownIdentifiersAskedForTheirSaltCountAgainstTheAddress) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(call(Route::ApiSalt, {}, "", "identifiant=x" + std::to_string(i)).status, 404);
    }
    EXPECT_EQ(call(Route::ApiSalt, {}, "", "identifiant=gerant").status, 403);
    EXPECT_EQ(rightLogin("gerant", "192.168.1.20")["__status"], 403);
    EXPECT_EQ(call(Route::ApiSalt, {}, "", "identifiant=gerant", "192.168.1.21").status, 200);
    // Known identifiers cost nothing.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(call(Route::ApiSalt, {}, "", "identifiant=gerant", "192.168.1.22").status, 200);
    }
}

}  // namespace
}  // namespace orvane::lan
