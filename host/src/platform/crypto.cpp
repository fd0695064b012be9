/*
 * Holds the hexadecimal writing and the one-call SHA-256, which runs the streaming hash once over
 * the whole input.
 */
#include "platform/crypto.h"

namespace orvane::platform {

std::string hexLower(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // The high half comes first, so 0x3F gives "3f".
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0xF]);
    }
    return text;
}

std::string sha256Hex(std::string_view bytes) {
    Sha256 hash;
    hash.update({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return hash.finishHex();
}

}  // namespace orvane::platform
