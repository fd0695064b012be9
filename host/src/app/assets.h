#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orvane::app {

// One file of the built interface, carried inside the executable.
struct Asset {
    std::string_view path;  // absolute, e.g. "/index.html"
    std::string_view content_type;
    std::span<const std::uint8_t> bytes;
};

std::span<const Asset> allAssets();

// The asset served for a request path: "/" is the entry page; a query or fragment is
// ignored. Answers nothing for an unknown path.
const Asset* findAsset(std::string_view request_path);

}  // namespace orvane::app
