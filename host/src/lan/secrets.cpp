#include "lan/secrets.h"

#include <sodium.h>

#include <array>
#include <cstdint>

namespace orvane::lan {

std::string newSessionToken() {
    static const int ready = sodium_init();
    (void)ready;
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::array<char, 65> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    return std::string(hex.data(), 64);
}

bool secretEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace orvane::lan
