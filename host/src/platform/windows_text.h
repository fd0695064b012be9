#pragma once
// Windows only: text conversions between the program's UTF-8 and the system's UTF-16, and
// the system's description of an error code.

#include <string>
#include <string_view>

namespace orvane::platform {

std::wstring wideFromUtf8(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf8FromWide(std::wstring_view text);

// The system's own description of an error code (in the language of the system), without the
// line break that ends it.
std::string windowsErrorText(unsigned long code);

}  // namespace orvane::platform
