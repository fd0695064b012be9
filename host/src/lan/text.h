#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::lan {

// Reads bytes as UTF-8, replacing every invalid sequence by U+FFFD.
std::string toValidUtf8(std::string_view bytes);

// Removes ASCII white space at both ends.
std::string_view trimWhitespace(std::string_view text);

// Lower-cases a UTF-8 text, letters outside ASCII included.
std::string toLowerCase(std::string_view utf8);

// Upper-cases ASCII letters only.
std::string toUpperAscii(std::string_view text);

// The first `count` characters (code points) of a valid UTF-8 text.
std::string firstCharacters(std::string_view utf8, std::size_t count);

}  // namespace orvane::lan
