#include "lan/local_address.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <optional>

#include "lan/socket.h"

namespace orvane::lan {
namespace {

std::optional<sockaddr_in> parseEndpoint(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string host(text.substr(0, colon));
    std::uint16_t port = 0;
    const std::string_view portText = text.substr(colon + 1);
    const auto [end, error] =
        std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (error != std::errc{} || end != portText.data() + portText.size()) return std::nullopt;
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    if (::inet_pton(AF_INET, host.c_str(), &endpoint.sin_addr) != 1) return std::nullopt;
    return endpoint;
}

std::optional<std::uint32_t> localAddressToward(const sockaddr_in& target) {
    Socket probe(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!probe.valid()) return std::nullopt;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(probe.fd(), reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        return std::nullopt;
    }
    if (::connect(probe.fd(), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        return std::nullopt;
    }
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (::getsockname(probe.fd(), reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return std::nullopt;
    }
    if (local.ss_family != AF_INET) return std::nullopt;
    return ntohl(reinterpret_cast<const sockaddr_in*>(&local)->sin_addr.s_addr);
}

}  // namespace

bool isAdvertisable(std::uint32_t address) {
    if (address == 0) return false;
    if ((address >> 24) == 127) return false;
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
        const auto local = localAddressToward(*target);
        if (local && isAdvertisable(*local)) return dottedDecimal(*local);
    }
    return "127.0.0.1";
}

}  // namespace orvane::lan
