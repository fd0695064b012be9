/*
 * Finds an IPv4 address of this machine that other devices can be told to use. Each "address:port"
 * probe is parsed, the system is asked which local address leads there, and the first one fit to
 * advertise is returned as text. A probe that fails at one of these steps gives way to the next.
 */
#include "lan/local_address.h"

#include <charconv>
#include <optional>

#include "lan/socket.h"

namespace orvane::lan {
namespace {

struct Endpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

std::optional<Endpoint> parseEndpoint(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::uint16_t port = 0;
    const std::string_view portText = text.substr(colon + 1);
    const auto [end, error] =
        std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The whole port text must be a number that fits 16 bits: "80x" stops before the end, while
    // "70000" and an empty port set an error.
    if (error != std::errc{} || end != portText.data() + portText.size()) return std::nullopt;
    const auto address = parseIpv4(std::string(text.substr(0, colon)));
    if (!address) return std::nullopt;
    return Endpoint{*address, port};
}

}  // namespace

bool isAdvertisable(std::uint32_t address) {
    if (address == 0) return false;
    if ((address >> 24) == 127) return false;
    // The top 16 bits of 169.254.x.x are 169 * 256 + 254 = 43518.
    if ((address >> 16) == ((169U << 8) | 254U)) return false;
    return true;
}

std::string dottedDecimal(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

std::string discoverLocalAddress(std::span<const std::string_view> probes) {
    for (const std::string_view probe : probes) {
        const auto target = parseEndpoint(probe);
        if (!target) continue;
        const auto local = localAddressToward(target->address, target->port);
        if (local && isAdvertisable(*local)) return dottedDecimal(*local);
    }
    return "127.0.0.1";
}

}  // namespace orvane::lan
