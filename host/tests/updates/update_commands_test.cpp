/*
 * Exercises the two update commands through the registry, as a caller would, with the transfer
 * faked. SetUp registers them with a context that shares the test's fake, so a test can prepare
 * the run's outcome and see whether curl was called. Arguments are checked first, then the
 * address, then the transfer starts. Results and errors of the update functions come back through
 * registry.call.
 */
#include "updates/update_commands.h"

#include <gtest/gtest.h>

#include "updates/fake_transfer.h"
#include "updates/update_messages.h"

namespace orvane::updates {
namespace {

using testing::fakeContext;
using testing::FakeTransfer;
using testing::ran;

class UpdateCommands : public ::testing::Test {
  protected:
    orvane::testing::TemporaryFolder folder;
    std::shared_ptr<FakeTransfer> fake = std::make_shared<FakeTransfer>();
    commands::Registry registry;

    void SetUp() override {
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-filled registry.
        ASSERT_TRUE(registerUpdateCommands(registry, fakeContext(fake, folder.path())).ok());
    }
};

TEST_F(UpdateCommands, BothCommandsAreRegisteredUnderTheirExactNames) {
    EXPECT_TRUE(registry.contains("verifier_manifeste_maj_http"));
    EXPECT_TRUE(registry.contains("telecharger_et_lancer_maj_exe"));
    // Names are matched case by case, and the error repeats the name as the caller wrote it.
    auto other_case = registry.call("Verifier_Manifeste_Maj_Http", {{"url", "https://x/"}});
    ASSERT_FALSE(other_case.ok());
    EXPECT_EQ(other_case.error(), commands::unknownCommandMessage("Verifier_Manifeste_Maj_Http"));
}

TEST_F(UpdateCommands, ArgumentsAreCheckedBeforeAnyTransfer) {
    // The rows cover a missing argument and values of the wrong type: a number, null and a
    // boolean. Where an address is given as text it is an allowed one, so the refusal can come
    // only from the arguments.
    const std::pair<const char*, nlohmann::json> cases[] = {
        {"verifier_manifeste_maj_http", nlohmann::json::object()},
        {"verifier_manifeste_maj_http", {{"url", 12}}},
        {"telecharger_et_lancer_maj_exe",
         {{"url", "https://www.orvane.app/x.deb"}, {"nomFichier", "x"}}},
        {"telecharger_et_lancer_maj_exe",
         {{"url", "https://www.orvane.app/x.deb"},
          {"nomFichier", nullptr},
          {"sha256Attendu", std::string(64, 'a')}}},
        {"telecharger_et_lancer_maj_exe",
         {{"url", true}, {"nomFichier", "x"}, {"sha256Attendu", std::string(64, 'a')}}},
    };
    for (const auto& [name, arguments] : cases) {
        auto answer = registry.call(name, arguments);
        EXPECT_FALSE(answer.ok()) << name << ' ' << arguments.dump();
        // The common start tells an argument error from a refused address without fixing the full
        // wording.
        EXPECT_TRUE(answer.error().starts_with("Argument ")) << answer.error();
    }
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(UpdateCommands, ManifestCommandAnswersJsonTextFromTheWorkerPool) {
    // The server's own "ok": false is no concern of the command, which succeeds and passes the
    // body on as text.
    fake->answer = ran(0, "{\"ok\":false}\nhttps://www.orvane.app/wp-json/\n200");
    auto answer = registry.call(
        "verifier_manifeste_maj_http",
        {{"url", "https://www.orvane.app/wp-json/orvane/v2/update/manifest?app=sanctora"}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    // The value must be a string containing JSON, not an object; the body inside it is text once
    // more.
    ASSERT_TRUE(answer.value().is_string());
    EXPECT_EQ(nlohmann::json::parse(answer.value().get<std::string>())["body"], "{\"ok\":false}");
}

TEST_F(UpdateCommands, DownloadRefusalReachesTheCaller) {
    // All three arguments are well formed, so the call gets past the argument checks and the
    // address is what stops it. The message must arrive unchanged.
    auto answer =
        registry.call("telecharger_et_lancer_maj_exe", {{"url", "https://ailleurs.example/x.deb"},
                                                        {"nomFichier", "x"},
                                                        {"sha256Attendu", std::string(64, 'a')}});
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), kDownloadRefused);
}

}  // namespace
}  // namespace orvane::updates
