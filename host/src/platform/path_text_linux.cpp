#include "platform/path_text.h"

namespace orvane::platform {

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::string(text));
}

// File names are bytes here; invalid UTF-8 is replaced where the text is written as JSON.
std::string utf8FromPath(const std::filesystem::path& path) { return path.string(); }

}  // namespace orvane::platform
