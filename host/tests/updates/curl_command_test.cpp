/*
 * Pins the curl command lines for fetching the manifest and for downloading an installer. The
 * lists are compared whole, order included, so an option added, dropped or moved fails a test. The
 * program comes first and the address last, with the caller's extra options just before it.
 */
#include "updates/curl_command.h"

#include <gtest/gtest.h>

namespace orvane::updates {
namespace {

using Arguments = std::vector<std::string>;

// The -w text makes curl print the final address and the status on two lines after the body, the
// layout that parseManifestOutput takes apart. Without --fail, an error answer keeps its body and
// status.
TEST(CurlCommand, ManifestArgumentsAreExactlyThese) {
    EXPECT_EQ(
        manifestCurlArguments("https://www.orvane.app/wp-json/orvane/v2/update/manifest?x=1", {}),
        (Arguments{std::string(curlProgram()), "--disable", "--silent", "--show-error",
                   "--location", "--proto", "=https", "--proto-redir", "=https", "--globoff",
                   "--max-time", "12", "--user-agent", "ORVANE-App/2.1", "-H",
                   "Accept: application/json", "-w", "\n%{url_effective}\n%{http_code}",
                   "https://www.orvane.app/wp-json/orvane/v2/update/manifest?x=1"}));
}

// --fail makes curl end with an error on a status of 400 or more instead of saving the error page
// as the installer. The body goes to the -o file, so standard output holds just the final address.
TEST(CurlCommand, DownloadArgumentsAreExactlyThese) {
    EXPECT_EQ(downloadCurlArguments("/home/a b/ORVANE/updates/setup.deb",
                                    "https://www.orvane.app/x.deb", {}),
              (Arguments{std::string(curlProgram()),
                         "--disable",
                         "--fail",
                         "--silent",
                         "--show-error",
                         "--location",
                         "--proto",
                         "=https",
                         "--proto-redir",
                         "=https",
                         "--globoff",
                         "--max-time",
                         "180",
                         "--user-agent",
                         "ORVANE-App/2.1",
                         "-w",
                         "%{url_effective}",
                         "-o",
                         "/home/a b/ORVANE/updates/setup.deb",
                         "https://www.orvane.app/x.deb"}));
}

TEST(CurlCommand, ExtraOptionsComeJustBeforeTheAddress) {
    const Arguments extra{"--cacert", "/tmp/ca.pem"};
    const auto manifest = manifestCurlArguments("https://www.orvane.app/m", extra);
    // Guards the end() - 3 below, which would step before the start of a shorter list.
    ASSERT_GE(manifest.size(), 3U);
    EXPECT_EQ((Arguments(manifest.end() - 3, manifest.end())),
              (Arguments{"--cacert", "/tmp/ca.pem", "https://www.orvane.app/m"}));
    const auto download = downloadCurlArguments("/f", "https://www.orvane.app/d", extra);
    EXPECT_EQ((Arguments(download.end() - 3, download.end())),
              (Arguments{"--cacert", "/tmp/ca.pem", "https://www.orvane.app/d"}));
    // "--disable" only works as the very first option.
    EXPECT_EQ(download.at(1), "--disable");
}

}  // namespace
}  // namespace orvane::updates
