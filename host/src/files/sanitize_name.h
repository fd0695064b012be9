#pragma once

#include <string>
#include <string_view>

namespace orvane::files {

// Makes one safe path component of a folder or file name: every character other than an
// ASCII letter or digit, a space, "_", "-" or "." becomes "_"; white space and dots are
// removed at both ends; an empty result, or one holding "..", gives `fallback` unchanged.
std::string sanitizeName(std::string_view name, std::string_view fallback);

}  // namespace orvane::files
