#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lan/http_response.h"

namespace orvane::lan {

// Tells the interface that the LAN server sent the page.
inline constexpr std::string_view kWifiHostMarker =
    "<meta name=\"orvane-wifi-host\" content=\"1\" />";

// Finds an embedded asset by its absolute path ("/index.html") and answers its bytes.
using AssetLookup = std::function<std::optional<std::string>(std::string_view absolutePath)>;

// Where the interface files come from: the embedded assets first, then a folder of built
// files for development builds whose assets are not embedded.
struct StaticFiles {
    AssetLookup embedded;
    std::filesystem::path distDirectory = "../dist";
};

std::string_view contentTypeFor(std::string_view path);

// Puts the marker before every "</head>", or in front of a page that has none.
std::string insertWifiMarker(std::string_view page);

// Looks a request path up; a path holding ".." is never found.
std::optional<std::string> findFile(const StaticFiles& files, std::string_view path);

// Answers a GET (or HEAD) that the API does not handle.
HttpResponse serveStatic(const StaticFiles& files, std::string_view path);

}  // namespace orvane::lan
