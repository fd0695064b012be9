/*
 * Turns Base64 text into bytes by shifting six bits per character into an accumulator and taking a
 * byte out whenever eight are pending.
 */
#include "files/base64.h"

namespace orvane::files {
namespace {

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isAsciiWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

}  // namespace

Result<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        if (isAsciiWhiteSpace(c)) continue;
        if (c == '=') break;
        const int value = sextet(c);
        if (value < 0) return failure("Caractère base64 invalide");
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // For "TW", 19 and 22 give 1238 in 12 bits; shifting right by 4 yields 77 ("M"), and 4
            // bits stay pending for the next character.
            bytes.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace orvane::files
