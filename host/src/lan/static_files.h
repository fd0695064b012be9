#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lan/http_response.h"

namespace orvane::lan {

// Tells the interface that the LAN server sent the page.
inline constexpr std::string_view kWifiHostMarker =
    "<meta name=\"orvane-wifi-host\" content=\"1\" />";

// The bytes of a file, shared by every answer that sends them, so that many clients
// reading the same large file slowly hold one copy.
using SharedText = std::shared_ptr<const std::string>;

// Finds an embedded asset by its absolute path ("/index.html") and answers its bytes, or
// nothing.
using AssetLookup = std::function<SharedText(std::string_view absolutePath)>;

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
SharedText findFile(const StaticFiles& files, std::string_view path);

// Answers a GET (or HEAD) that the API does not handle.
HttpResponse serveStatic(const StaticFiles& files, std::string_view path);

}  // namespace orvane::lan
