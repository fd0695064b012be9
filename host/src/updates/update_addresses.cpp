/*
 * Builds the lists of address prefixes that updates may use from the built-in hosts, and tests
 * addresses against such a list. The test is plain text comparison without URL parsing, so how
 * each prefix ends decides what it lets through.
 */
#include "updates/update_addresses.h"

#include "app/identity.h"

namespace orvane::updates {
namespace {

constexpr std::size_t kLongestAddress = 4096;

}  // namespace

std::vector<std::string> manifestPrefixes() {
    std::vector<std::string> prefixes;
    for (const std::string_view host : identity::kUpdateHosts) {
        const std::string site = "https://" + std::string(host);
        prefixes.push_back(site + "/wp-json/orvane/v2/update/manifest");
        prefixes.push_back(site + "/index.php?rest_route=/orvane/v2/update/manifest");
    }
    return prefixes;
}

std::vector<std::string> updateSitePrefixes() {
    std::vector<std::string> prefixes;
    for (const std::string_view host : identity::kUpdateHosts) {
        // The final slash closes the host name; without it, a longer host name beginning with the
        // same letters would match.
        prefixes.push_back("https://" + std::string(host) + "/");
    }
    return prefixes;
}

bool isAllowedAddress(std::string_view address, const std::vector<std::string>& prefixes) {
    if (address.size() > kLongestAddress) return false;
    for (const char c : address) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; the
        // cast lets them pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    for (const auto& prefix : prefixes) {
        if (address.starts_with(prefix)) return true;
    }
    // An empty list of prefixes therefore allows nothing.
    return false;
}

}  // namespace orvane::updates
