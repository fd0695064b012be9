/*
 * Converts between UTF-8 texts and paths through the wide-text helpers, since a Windows path
 * stores wchar_t natively.
 */
#include "platform/path_text.h"
#include "platform/windows_text.h"

namespace orvane::platform {

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(wideFromUtf8(text));
}

std::string utf8FromPath(const std::filesystem::path& path) { return utf8FromWide(path.native()); }

}  // namespace orvane::platform
