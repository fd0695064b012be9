/*
 * Reduces a name to a small ASCII set in one pass, then trims its ends and falls back when nothing
 * usable remains.
 */
#include "files/sanitize_name.h"

namespace orvane::files {
namespace {

bool isAllowed(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '_' || c == '-' || c == '.';
}

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string sanitizeName(std::string_view name, std::string_view fallback) {
    std::string cleaned;
    cleaned.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80) {
            // One character outside ASCII, whatever its length in UTF-8, becomes one "_".
            std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            std::size_t taken = 1;
            // Stops at the first byte that is not a continuation, so a truncated sequence does not
            // swallow the next character. "é" (C3 A9) takes two bytes and gives one "_".
            while (taken < length && i + taken < name.size() &&
                   (static_cast<unsigned char>(name[i + taken]) & 0xC0U) == 0x80U) {
                ++taken;
            }
            i += taken - 1;
            cleaned.push_back('_');
        } else {
            cleaned.push_back(isAllowed(c) ? static_cast<char>(c) : '_');
        }
    }
    // Other white space is already "_" here, so only spaces are trimmed. "../x" has become ".._x"
    // and ends as "_x".
    std::string_view view = cleaned;
    while (!view.empty() && isWhiteSpace(view.front())) view.remove_prefix(1);
    while (!view.empty() && isWhiteSpace(view.back())) view.remove_suffix(1);
    while (!view.empty() && view.front() == '.') view.remove_prefix(1);
    while (!view.empty() && view.back() == '.') view.remove_suffix(1);
    // Dots inside the name survive the trimming, so "a..b" gets the fallback.
    if (view.empty() || view.find("..") != std::string_view::npos) return std::string(fallback);
    return std::string(view);
}

}  // namespace orvane::files
