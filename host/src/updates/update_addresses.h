#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::updates {

// Where the manifest may be asked: on each update host, the REST route under "/wp-json/" and
// the same route through "/index.php?rest_route=", over HTTPS.
std::vector<std::string> manifestPrefixes();

// Where installers may come from, and where any redirection may lead: "https://<host>/" for
// each update host.
std::vector<std::string> updateSitePrefixes();

// True when the address begins with one of the prefixes (compared byte for byte, letter case
// counting) and holds no space or control character, which no address of ours has and which
// could split it in the transfer program.
bool isAllowedAddress(std::string_view address, const std::vector<std::string>& prefixes);

}  // namespace orvane::updates
