#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::platform {

// The program's texts are UTF-8; the system's file names are bytes on Linux and UTF-16 on
// Windows. Every path made from a text, and every text made from a path, goes through here.
std::filesystem::path pathFromUtf8(std::string_view text);

// A path as UTF-8 text; what UTF-8 cannot carry is replaced by U+FFFD.
std::string utf8FromPath(const std::filesystem::path& path);

}  // namespace orvane::platform
