#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::files {

inline constexpr std::string_view kLinkRefusedMessage =
    "Seuls les liens WhatsApp et les pages officielles d'ORVANE peuvent être ouverts.";

// The links the host may open: the WhatsApp click-to-chat address and the vendor's www
// site, each "https://<host>/".
std::vector<std::string> allowedLinkPrefixes();

// True when the link begins with one of the prefixes, compared byte for byte.
bool isAllowedLink(std::string_view link, const std::vector<std::string>& prefixes);

}  // namespace orvane::files
