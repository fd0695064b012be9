/*
 * Checks how fetchManifest turns one curl run into a JSON text with status, body and error. A
 * forbidden address is a real error and starts no transfer. Once the address is accepted, the call
 * succeeds even if the transfer does not: trouble is reported inside the answer, with status 0, an
 * empty body and a reason. The fake's output is the body, then the final address and the HTTP
 * status on the last two lines.
 */
#include "updates/manifest_fetch.h"

#include <gtest/gtest.h>

#include "updates/curl_command.h"
#include "updates/fake_transfer.h"
#include "updates/update_messages.h"

namespace orvane::updates {
namespace {

using testing::fakeContext;
using testing::FakeTransfer;
using testing::ran;

constexpr const char* kAddress =
    "https://www.orvane.app/wp-json/orvane/v2/update/manifest?app=sanctora&current=2.1.0";

class ManifestFetch : public ::testing::Test {
  protected:
    orvane::testing::TemporaryFolder folder;
    std::shared_ptr<FakeTransfer> fake = std::make_shared<FakeTransfer>();
    UpdateContext context = fakeContext(fake, folder.path());

    // Only for addresses on the allow list, since it expects a successful result and parses the
    // text in it.
    nlohmann::json fetch(const std::string& address = kAddress) {
        auto answer = fetchManifest(context, address);
        EXPECT_TRUE(answer.ok()) << (answer.ok() ? "" : answer.error());
        return nlohmann::json::parse(answer.value().get<std::string>());
    }
};

TEST_F(ManifestFetch, AddressOutsideTheAllowListStartsNothing) {
    for (const char* address : {"http://www.orvane.app/wp-json/orvane/v2/update/manifest",
                                "https://autre.example/wp-json/orvane/v2/update/manifest",
                                "https://www.orvane.app/wp-json/autre"}) {
        // Called directly because the refusal is an error result, which the fetch helper does not
        // accept. The third address has the right host but the wrong path.
        auto answer = fetchManifest(context, address);
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error(), kManifestRefused);
    }
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(ManifestFetch, AnswerCarriesStatusBodyAndEmptyError) {
    fake->answer = ran(0, "{\"ok\":true}\nhttps://www.orvane.app/wp-json/x\n200");
    const auto answer = fetch();
    EXPECT_EQ(answer, (nlohmann::json{{"status", 200}, {"body", "{\"ok\":true}"}, {"error", ""}}));
    ASSERT_EQ(fake->calls.size(), 1U);
    EXPECT_EQ(fake->calls[0].back(), kAddress);
    // The extra 8 KiB leaves room for the address and status lines after the largest body.
    EXPECT_EQ(fake->limits[0], kLargestManifest + 8 * 1024);
}

TEST_F(ManifestFetch, ServerErrorStatusIsAnsweredAsItIs) {
    // An HTTP error is still a completed transfer, so its status and body pass through with no
    // error text.
    fake->answer = ran(0, "erreur interne\nhttps://www.orvane.app/wp-json/x\n500");
    EXPECT_EQ(fetch()["status"], 500);
    EXPECT_EQ(fetch()["body"], "erreur interne");
}

TEST_F(ManifestFetch, TransferFailureIsAnAnswerWithStatusZero) {
    // Exit code 6 is curl's unresolved host. The error output becomes the reason, without its
    // final newline.
    fake->answer = ran(6, "", "curl: (6) Could not resolve host: www.orvane.app\n");
    EXPECT_EQ(fetch(),
              (nlohmann::json{{"status", 0},
                              {"body", ""},
                              {"error", "curl: (6) Could not resolve host: www.orvane.app"}}));
}

TEST_F(ManifestFetch, ProgramThatCannotStartIsAnAnswerWithStatusZero) {
    // Without a run there is no error output, so the reason is built from the program's name and
    // the system's message.
    fake->answer = failure("No such file or directory");
    EXPECT_EQ(fetch(), (nlohmann::json{
                           {"status", 0},
                           {"body", ""},
                           {"error", std::string(curlProgram()) + ": No such file or directory"}}));
}

TEST_F(ManifestFetch, OversizedOutputIsRefusedInTheAnswer) {
    // The limit flag takes precedence over the exit code of -1: the reason is the size, not a
    // failed transfer.
    auto run = ran(-1, std::string(kLargestManifest, 'a'));
    run.output_limit_reached = true;
    fake->answer = run;
    EXPECT_EQ(fetch(), (nlohmann::json{{"status", 0}, {"body", ""}, {"error", kManifestTooLarge}}));
    // A body one byte over the limit that still fitted the output's tail room.
    fake->answer =
        ran(0, std::string(kLargestManifest + 1, 'a') + "\nhttps://www.orvane.app/\n200");
    // The tail adds 28 bytes, so the output is 29 over kLargestManifest, far within the 8192
    // spare. The body therefore needs its own size test.
    EXPECT_EQ(fetch()["error"], kManifestTooLarge);
}

TEST_F(ManifestFetch, RedirectionAwayFromTheUpdateSitesIsRefusedInTheAnswer) {
    // Exit code and status both look fine; the final address alone causes the body to be dropped.
    fake->answer = ran(0, "{\"ok\":true}\nhttps://ailleurs.example/manifest\n200");
    EXPECT_EQ(fetch(),
              (nlohmann::json{{"status", 0}, {"body", ""}, {"error", kManifestRedirectRefused}}));
    fake->answer =
        ran(0, "{\"ok\":true}\nhttps://orvane.app/wp-json/orvane/v2/update/manifest\n200");
    // Moving from the www host to the bare one stays within the update sites.
    EXPECT_EQ(fetch()["status"], 200);
}

}  // namespace
}  // namespace orvane::updates
