/*
 * Cuts the path at the first "?" or "#", then scans the embedded files for an exact match; "/?v=2"
 * becomes "/" and so finds "/index.html".
 */
#include "app/assets.h"

namespace orvane::app {

const Asset* findAsset(std::string_view request_path) {
    const auto end = request_path.find_first_of("?#");
    if (end != std::string_view::npos) request_path = request_path.substr(0, end);
    if (request_path.empty() || request_path == "/") request_path = "/index.html";
    for (const auto& asset : allAssets()) {
        if (asset.path == request_path) return &asset;
    }
    return nullptr;
}

}  // namespace orvane::app
