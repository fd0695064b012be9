/*
 * Compares the policy sent as a header with the one written in the embedded entry page, so that a
 * change to one without the other fails.
 */
#include "app/content_policy.h"

#include <gtest/gtest.h>

#include <regex>

#include "app/assets.h"

namespace orvane::app {
namespace {

std::string entryPage() {
    const Asset* page = findAsset("/index.html");
    if (page == nullptr) return {};
    return {reinterpret_cast<const char*>(page->bytes.data()), page->bytes.size()};
}

TEST(ContentPolicy, HeaderNamesTheVendorSitesAndLoopbackOnly) {
    const auto policy = contentSecurityPolicy();
    EXPECT_TRUE(policy.starts_with(
        "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; img-src 'self' data: "
        "blob:; font-src 'self' data:; connect-src 'self' https://orvane.app "
        "https://www.orvane.app "))
        << policy;
    EXPECT_TRUE(policy.ends_with("http://127.0.0.1:* http://localhost:*")) << policy;
    EXPECT_EQ(policy.find("ws:"), std::string::npos);
}

TEST(ContentPolicy, EntryPageMetaIsTheHeaderPlusLoopbackWebSockets) {
    // The raw string needs its own delimiter because the pattern itself contains a parenthesis
    // followed by a quote.
    const std::regex meta(R"re(http-equiv="Content-Security-Policy"\s+content="([^"]*)")re");
    std::smatch found;
    // The match keeps iterators into this string, so the page must stay alive as long as found is
    // read.
    const auto page = entryPage();
    ASSERT_TRUE(std::regex_search(page, found, meta));
    EXPECT_EQ(found[1].str(), contentSecurityPolicy() + " ws://127.0.0.1:* ws://localhost:*");
}

}  // namespace
}  // namespace orvane::app
