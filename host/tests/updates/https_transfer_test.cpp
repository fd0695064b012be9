// The update transfers with the system's curl against a local HTTPS server on 127.0.0.1.
// The server's self-signed certificate is trusted through curl's own option, and every host
// name is led to the local server, in this test only: nothing leaves the machine.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/process.h"
#include "support/temporary_folder.h"
#include "updates/installer_download.h"
#include "updates/installer_file.h"
#include "updates/manifest_fetch.h"
#include "updates/update_addresses.h"
#include "updates/update_messages.h"

namespace orvane::updates {
namespace {

using nlohmann::json;
using orvane::testing::readWholeFile;
using orvane::testing::TemporaryFolder;

constexpr const char* kManifestPath = "/wp-json/orvane/v2/update/manifest";

// Builds bytes that begin like a Debian package, an ar archive whose first member is
// debian-binary, and fills up with letters. The filling depends only on the position, so the same
// size gives the same bytes and the same digest. The final resize cuts the header when size is
// smaller than it.
std::string debianPackage(std::size_t size) {
    std::string bytes = "!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n";
    while (bytes.size() < size) bytes.push_back(static_cast<char>('a' + bytes.size() % 26));
    bytes.resize(size);
    return bytes;
}

// Runs the tests against one server process shared by the suite, with a fresh app data folder and
// context for each test. A test describes the wanted answers with serve and serveFile, calls the
// update code, then looks at requests() for what arrived.
class HttpsTransfers : public ::testing::Test {
  protected:
    // Holds the files exchanged with the server. A pointer, so that the folder is made and removed
    // with the suite and not with the program's static objects.
    static inline std::unique_ptr<TemporaryFolder> server_folder;
    // Stays 0 until server.json has been read, so that TearDownTestSuite signals only a known
    // process; kill with pid 0 would reach the test's own process group.
    static inline int server_pid = 0;
    static inline json server;

    static void SetUpTestSuite() {
        server_folder = std::make_unique<TemporaryFolder>();
        const auto folder = server_folder->path();
        ASSERT_TRUE(platform::startDetached({"node", ORVANE_UPDATE_SERVER, folder.string()}).ok());
        const auto ready = folder / "server.json";
        // The process is detached, so server.json is the sign that it is ready. 300 rounds of 50
        // ms give it about 15 seconds.
        for (int i = 0; i < 300 && !std::filesystem::exists(ready); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(std::filesystem::exists(ready)) << "the local HTTPS server did not start";
        server = json::parse(readWholeFile(ready));
        server_pid = server["pid"].get<int>();
    }

    static void TearDownTestSuite() {
        // The stop signal goes out before the folder with the server's files is removed.
        if (server_pid > 0) ::kill(server_pid, SIGTERM);
        server_folder.reset();
    }

    TemporaryFolder local_app_data;
    // Filled by the launch function of the context, which records the file instead of starting it.
    std::vector<std::filesystem::path> launched;
    UpdateContext context;

    void SetUp() override {
        // server stays null when the suite's set-up fails; this check ends the test before the
        // lookups below run on it.
        ASSERT_TRUE(server.is_object());
        // Curl really runs here; only the environment and the launch are replaced. The empty host
        // and port at the start of the --connect-to value match every address, so a request keeps
        // its public host name for TLS and the Host header while the connection goes to the local
        // port.
        context = {
            .environment = [this](const std::string& name) -> std::optional<std::string> {
                if (name == "LOCALAPPDATA") return local_app_data.path().string();
                return std::nullopt;
            },
            .run = platform::runAndCapture,
            .launch = [this](const std::filesystem::path& file) -> Status {
                launched.push_back(file);
                return success();
            },
            .installers = kLinuxInstallers,
            .manifest_prefixes = manifestPrefixes(),
            .site_prefixes = updateSitePrefixes(),
            .extra_curl_options = {"--cacert", server["certificate"].get<std::string>(),
                                   "--connect-to",
                                   "::127.0.0.1:" + std::to_string(server["port"].get<int>())},
        };
        // Cleared so that requests() shows the requests of this test alone.
        std::filesystem::remove(server_folder->path() / "requests.log");
    }

    // Replaces the whole route table: routes given in an earlier call are gone.
    void serve(const json& routes) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the next request is made.
        std::ofstream(server_folder->path() / "routes.json") << routes.dump();
    }

    void serveFile(const std::string& name, const std::string& bytes) {
        std::ofstream(server_folder->path() / name, std::ios::binary) << bytes;
    }

    // Reads one JSON object per line. Without a log file the stream yields no line, and the result
    // is an empty array.
    json requests() {
        json list = json::array();
        std::ifstream in(server_folder->path() / "requests.log");
        for (std::string line; std::getline(in, line);) list.push_back(json::parse(line));
        return list;
    }

    // The answer carries its JSON as text, hence the second parse. A failed transfer is still
    // expected to be an ok() answer: the failure shows in its status and error fields.
    json fetch(const std::string& address) {
        auto answer = fetchManifest(context, address);
        EXPECT_TRUE(answer.ok()) << (answer.ok() ? "" : answer.error());
        return answer.ok() ? json::parse(answer.value().get<std::string>()) : json();
    }

    // Where a download must end up: below the folder given as LOCALAPPDATA, under the file name
    // passed to downloadAndLaunch.
    std::filesystem::path installerPath(const std::string& name) {
        return local_app_data.path() / "ORVANE" / "updates" / name;
    }

    // readInstallerFacts works on a file, so the bytes pass through a scratch file, kept outside
    // the updates folder and removed at once.
    std::string digestOf(const std::string& bytes) {
        const auto scratch = local_app_data.path() / "scratch";
        std::ofstream(scratch, std::ios::binary) << bytes;
        auto facts = readInstallerFacts(scratch);
        std::filesystem::remove(scratch);
        return facts.value().sha256;
    }
};

TEST_F(HttpsTransfers, ManifestIsFetchedWithItsStatusAndHeaders) {
    const std::string manifest = R"({"ok":true,"latest_version":"2.2.0","notes":"été"})";
    serve({{kManifestPath, {{"body", manifest}, {"type", "application/json"}}}});
    const std::string address = std::string("https://www.orvane.app") + kManifestPath +
                                "?app=sanctora&current=2.1.0&platform=linux";
    EXPECT_EQ(fetch(address), (json{{"status", 200}, {"body", manifest}, {"error", ""}}));
    const auto seen = requests();
    ASSERT_EQ(seen.size(), 1U);
    // The server must see the public name although the connection was led to the local machine.
    EXPECT_EQ(seen[0]["host"], "www.orvane.app");
    EXPECT_EQ(seen[0]["url"],
              std::string(kManifestPath) + "?app=sanctora&current=2.1.0&platform=linux");
    EXPECT_EQ(seen[0]["userAgent"], "ORVANE-App/2.1");
    EXPECT_EQ(seen[0]["accept"], "application/json");
}

// A status of 500 is no transfer error: status and body are passed on and the error text stays
// empty.
TEST_F(HttpsTransfers, ServerErrorIsAnsweredWithItsStatus) {
    serve({{kManifestPath, {{"status", 500}, {"body", "panne"}}}});
    EXPECT_EQ(fetch(std::string("https://www.orvane.app") + kManifestPath),
              (json{{"status", 500}, {"body", "panne"}, {"error", ""}}));
}

TEST_F(HttpsTransfers, ManifestOverOneMegabyteIsRefused) {
    // 1100000 letters exceed a megabyte whether it is counted as 1000000 or as 1048576 bytes. The
    // part already received is not handed on: the expected body is empty.
    serve({{kManifestPath, {{"repeat", {{"text", "a"}, {"count", 1100000}}}}}});
    EXPECT_EQ(fetch(std::string("https://www.orvane.app") + kManifestPath),
              (json{{"status", 0}, {"body", ""}, {"error", kManifestTooLarge}}));
}

TEST_F(HttpsTransfers, ManifestRedirectionStaysOnTheUpdateSites) {
    // The first redirect goes from the bare host name to another path on the www host, which is
    // accepted, so the body {} of the second route comes back.
    serve({{kManifestPath,
            {{"redirect", std::string("https://www.orvane.app/index.php?rest_route=") +
                              "/orvane/v2/update/manifest"}}},
           {"/index.php?rest_route=/orvane/v2/update/manifest", {{"body", "{}"}}},
           {"/ailleurs", {{"redirect", "https://ailleurs.example/manifest"}}},
           {"/manifest", {{"body", "{\"ok\":true}"}}}});
    EXPECT_EQ(fetch(std::string("https://orvane.app") + kManifestPath),
              (json{{"status", 200}, {"body", "{}"}, {"error", ""}}));
    // The other host would answer with a good body, so an empty body and the refusal text show
    // that the redirect was turned down for where it led.
    serve({{kManifestPath, {{"redirect", "https://ailleurs.example/manifest"}}},
           {"/manifest", {{"body", "{\"ok\":true}"}}}});
    EXPECT_EQ(fetch(std::string("https://www.orvane.app") + kManifestPath),
              (json{{"status", 0}, {"body", ""}, {"error", kManifestRedirectRefused}}));
}

TEST_F(HttpsTransfers, UntrustedCertificateIsAnAnswerWithStatusZero) {
    // Leaves out --cacert, so curl does not accept the self-signed certificate and gives up during
    // the TLS handshake.
    context.extra_curl_options = {"--connect-to",
                                  "::127.0.0.1:" + std::to_string(server["port"].get<int>())};
    serve({{kManifestPath, {{"body", "{}"}}}});
    const auto answer = fetch(std::string("https://www.orvane.app") + kManifestPath);
    EXPECT_EQ(answer["status"], 0);
    // Only the presence of a text is checked, as its wording is not fixed here.
    EXPECT_NE(answer["error"].get<std::string>(), "");
    // The handshake comes before the HTTP request, so nothing may have been logged.
    EXPECT_TRUE(requests().empty());
}

TEST_F(HttpsTransfers, InstallerIsDownloadedVerifiedAndHandedOver) {
    const auto bytes = debianPackage(300 * 1024);
    serveFile("paquet.deb", bytes);
    serve({{"/telechargements/sanctora_2.2.0_amd64.deb", {{"file", "paquet.deb"}}}});
    // Address, file name and expected digest. The file is saved under the given name, which
    // differs here from the last part of the address.
    auto answer = downloadAndLaunch(
        context, {"https://www.orvane.app/telechargements/sanctora_2.2.0_amd64.deb",
                  "orvane-sanctora_2.2.0_amd64.deb", digestOf(bytes)});
    ASSERT_TRUE(answer.ok()) << answer.error();
    const auto path = installerPath("orvane-sanctora_2.2.0_amd64.deb");
    const auto fields = json::parse(answer.value().get<std::string>());
    EXPECT_EQ(fields["path"], path.string());
    EXPECT_EQ(fields["sha256"], digestOf(bytes));
    EXPECT_EQ(readWholeFile(path), bytes);
    // Exactly one launch, with the very file whose bytes were compared above.
    EXPECT_EQ(launched, std::vector<std::filesystem::path>{path});
    EXPECT_EQ(requests()[0]["userAgent"], "ORVANE-App/2.1");
}

// One way for a download to go wrong: what labels the case in failure output, route is the
// server's answer for /paquet.deb, and message is the exact error expected.
struct BadDownload {
    const char* what;
    json route;
    std::string_view message;
};

TEST_F(HttpsTransfers, BadDownloadsAreDeletedAndNothingStarts) {
    const auto bytes = debianPackage(300 * 1024);
    serveFile("paquet.deb", bytes);
    serveFile("petit.deb", debianPackage(1023));
    const BadDownload cases[] = {
        {"digest mismatch", {{"file", "paquet.deb"}}, kDigestRefused},
        {"cut half-way", {{"file", "paquet.deb"}, {"cut", true}}, kDownloadInterrupted},
        {"not found", {{"status", 404}, {"body", "introuvable"}}, kDownloadInterrupted},
        {"under the minimum size", {{"file", "petit.deb"}}, kInstallerInvalid},
        {"redirected off the sites",
         {{"redirect", "https://ailleurs.example/autre.deb"}},
         kRedirectRefused},
    };
    for (const auto& c : cases) {
        // The size case asks for /petit.deb and so uses the second route; /autre.deb is where the
        // off-site redirect lands, with a good package behind it.
        serve({{"/paquet.deb", c.route},
               {"/petit.deb", {{"file", "petit.deb"}}},
               {"/autre.deb", {{"file", "paquet.deb"}}}});
        // The right digest except for the mismatch case, so that each check stands alone.
        std::string expected = digestOf(bytes);
        // Changes one character and keeps the length: a 0 at index 10 becomes 1, anything else
        // becomes 0, so the digest is sure to differ.
        if (c.message == kDigestRefused) expected[10] = expected[10] == '0' ? '1' : '0';
        // The digest of the small file itself, so that its size of 1023 bytes is the only reason
        // left to refuse it.
        if (c.message == kInstallerInvalid) expected = digestOf(debianPackage(1023));
        const std::string address = c.message == kInstallerInvalid
                                        ? "https://www.orvane.app/petit.deb"
                                        : "https://www.orvane.app/paquet.deb";
        // Each case saves under the same name, so the check below looks in the right place for the
        // small file too.
        auto answer = downloadAndLaunch(context, {address, "paquet.deb", expected});
        ASSERT_FALSE(answer.ok()) << c.what;
        EXPECT_EQ(answer.error(), c.message) << c.what;
        EXPECT_FALSE(std::filesystem::exists(installerPath("paquet.deb"))) << c.what;
    }
    // The off-site redirect really was followed to its end before being refused.
    bool reached_elsewhere = false;
    // The log is cleared in SetUp and not between cases, so it covers the whole loop; only the
    // redirect case leads to this host.
    for (const auto& request : requests()) {
        reached_elsewhere |= request["host"] == "ailleurs.example";
    }
    EXPECT_TRUE(reached_elsewhere);
    // launched also gathers over the whole loop, so one check covers all the cases.
    EXPECT_TRUE(launched.empty());
}

}  // namespace
}  // namespace orvane::updates
