#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::updates {

// What a manifest transfer printed: the body, the address finally reached, the HTTP status.
struct ManifestOutput {
    std::uint16_t status = 0;
    std::string body;
    std::string final_address;
};

// Reads the standard output of the manifest transfer, decoded as UTF-8 (invalid sequences
// replaced). Its last line is the status and the line before it the address reached; the rest,
// trimmed, is the body. An output without a line feed is all body, with status 0.
ManifestOutput parseManifestOutput(std::string_view output);

// A status text, trimmed: an unsigned decimal number up to 65535, with an optional leading
// "+"; anything else ("", "-1", "70000", "2OO") gives 0.
std::uint16_t parseHttpStatus(std::string_view text);

}  // namespace orvane::updates
