/*
 * Fixes the allow list that decides which addresses the updater may contact. Two prefix lists are
 * built from the update hosts: a narrow one for manifests and a wide one for downloads.
 * isAllowedAddress tests an address against the list it is given, and also refuses blanks, control
 * characters and excessive length whatever the prefix.
 */
#include "updates/update_addresses.h"

#include <gtest/gtest.h>

namespace orvane::updates {
namespace {

TEST(UpdateAddresses, ManifestPrefixesAreBuiltFromTheUpdateHosts) {
    // Order counts in this comparison: two hosts with two address forms each give four prefixes,
    // the www host first.
    EXPECT_EQ(manifestPrefixes(),
              (std::vector<std::string>{
                  "https://www.orvane.app/wp-json/orvane/v2/update/manifest",
                  "https://www.orvane.app/index.php?rest_route=/orvane/v2/update/manifest",
                  "https://orvane.app/wp-json/orvane/v2/update/manifest",
                  "https://orvane.app/index.php?rest_route=/orvane/v2/update/manifest",
              }));
    EXPECT_EQ(updateSitePrefixes(),
              (std::vector<std::string>{"https://www.orvane.app/", "https://orvane.app/"}));
}

struct AddressCase {
    const char* address;
    bool manifest;  // allowed as a manifest address
    bool site;      // allowed as a download address
};

TEST(UpdateAddresses, AllowListComparesWholePrefixesByteForByte) {
    const AddressCase cases[] = {
        {"https://www.orvane.app/wp-json/orvane/v2/update/manifest", true, true},
        {"https://www.orvane.app/wp-json/orvane/v2/update/manifest?app=sanctora&current=2.1.0",
         true, true},
        {"https://orvane.app/index.php?rest_route=/orvane/v2/update/manifest&app=sanctora", true,
         true},
        {"http://www.orvane.app/wp-json/orvane/v2/update/manifest", false, false},
        {"HTTPS://WWW.ORVANE.APP/wp-json/orvane/v2/update/manifest", false, false},
        {"https://www.orvane.app/WP-JSON/orvane/v2/update/manifest", false, true},
        {"https://www.orvane.app.evil.example/wp-json/orvane/v2/update/manifest", false, false},
        {"https://www.orvane.app@evil.example/", false, false},
        {"https://evil.example/https://www.orvane.app/", false, false},
        {"https://www.orvane.app/telechargements/ORVANE_sanctora_v2.2.0.deb", false, true},
        {"https://orvane.app/", false, true},
        {"https://orvane.app", false, false},
        {"https://www.orvane.app/wp-json/orvane/v2/update/manifest?a=1 --output=/tmp/x", false,
         false},
        {"https://www.orvane.app/x\n-o/tmp/y", false, false},
        {"https://www.orvane.app/x\ty", false, false},
        {"https://www.orvane.app/x\x7Fy", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isAllowedAddress(c.address, manifestPrefixes()), c.manifest) << c.address;
        EXPECT_EQ(isAllowedAddress(c.address, updateSitePrefixes()), c.site) << c.address;
    }
}

TEST(UpdateAddresses, OverlongAddressIsRefused) {
    const std::string base = "https://www.orvane.app/";
    // The base has 23 characters, so 4073 more make exactly 4096, the longest accepted address;
    // one more is refused.
    EXPECT_TRUE(
        isAllowedAddress(base + std::string(4096 - base.size(), 'a'), updateSitePrefixes()));
    EXPECT_FALSE(
        isAllowedAddress(base + std::string(4097 - base.size(), 'a'), updateSitePrefixes()));
}

}  // namespace
}  // namespace orvane::updates
