/*
 * Takes the printed result of a manifest transfer apart from its end, because the body may hold
 * line feeds of its own while the two lines added after it do not. The status goes through a
 * strict number parser that answers 0 for whatever it cannot read.
 */
#include "updates/curl_output.h"

#include "lan/text.h"

namespace orvane::updates {

std::uint16_t parseHttpStatus(std::string_view text) {
    text = lan::trimWhitespace(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Five digits keep the value at 99999 or less, so the sum below cannot overflow; "00200" gives
    // 200, but "000200" gives 0.
    if (text.empty() || text.size() > 5) return 0;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value > 65535 ? 0 : static_cast<std::uint16_t>(value);
}

ManifestOutput parseManifestOutput(std::string_view output) {
    const std::string text = lan::toValidUtf8(output);
    const std::string_view view = text;
    ManifestOutput parsed;
    const auto last = view.rfind('\n');
    if (last == std::string_view::npos) {
        parsed.body = std::string(lan::trimWhitespace(view));
        return parsed;
    }
    parsed.status = parseHttpStatus(view.substr(last + 1));
    const std::string_view rest = view.substr(0, last);
    const auto before = rest.rfind('\n');
    // With a single line feed, the last line still counts as the status and the address stays
    // empty.
    if (before == std::string_view::npos) {
        parsed.body = std::string(lan::trimWhitespace(rest));
        return parsed;
    }
    parsed.final_address = std::string(lan::trimWhitespace(rest.substr(before + 1)));
    parsed.body = std::string(lan::trimWhitespace(rest.substr(0, before)));
    return parsed;
}

}  // namespace orvane::updates
