/*
 * Checks which links may be opened: the first test pins the allowed prefixes, with their order, to
 * literal values, so a changed identity constant shows up here. The second passes that same list
 * to isAllowedLink with links that should pass and links that should not.
 */
#include "files/link_allow_list.h"

#include <gtest/gtest.h>

#include "app/identity.h"

namespace orvane::files {
namespace {

const std::string kChat(identity::kClickToChat);
const std::string kSite = "https://" + std::string(identity::kVendorWwwHost) + "/";

TEST(LinkAllowList, PrefixesComeFromTheIdentity) {
    EXPECT_EQ(allowedLinkPrefixes(), (std::vector<std::string>{kChat, kSite}));
    EXPECT_EQ(kChat, "https://wa.me/");
    EXPECT_EQ(kSite, "https://www.orvane.app/");
}

TEST(LinkAllowList, AcceptsOnlyExactPrefixes) {
    const auto prefixes = allowedLinkPrefixes();
    for (const std::string& link : {kChat, kChat + "242060000000?text=Bonjour%20%26%20merci",
                                    kChat + "1?text=a&b;c", kSite, kSite + "aide/mise-a-jour"}) {
        EXPECT_TRUE(isAllowedLink(link, prefixes)) << link;
    }
    for (const std::string& link :
         {std::string("http://wa.me/242"), std::string("HTTPS://WA.ME/242"),
          std::string("https://WA.ME/242"), std::string("https://wa.me"),
          std::string("https://wa.me.exemple.com/"), std::string("https://wa.me@exemple.com/"),
          std::string("https://orvane.app/"), std::string("https://www.orvane.app"),
          std::string(" https://wa.me/"), std::string("https://exemple.com/https://wa.me/"),
          std::string("file:///etc/passwd"), std::string("")}) {
        EXPECT_FALSE(isAllowedLink(link, prefixes)) << link;
    }
}

}  // namespace
}  // namespace orvane::files
