/*
 * Builds the list of permitted link prefixes and tests links against it.
 */
#include "files/link_allow_list.h"

#include "app/identity.h"

namespace orvane::files {

std::vector<std::string> allowedLinkPrefixes() {
    // The closing "/" ends the host name, so a longer host starting alike does not match.
    return {std::string(identity::kClickToChat),
            "https://" + std::string(identity::kVendorWwwHost) + "/"};
}

bool isAllowedLink(std::string_view link, const std::vector<std::string>& prefixes) {
    for (const auto& prefix : prefixes) {
        if (link.starts_with(prefix)) return true;
    }
    return false;
}

}  // namespace orvane::files
