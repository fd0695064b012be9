#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvane::lan {

// Whether an IPv4 address (host byte order) may be given to collaborators: not 0.0.0.0,
// not loopback (127.0.0.0/8), not link-local (169.254.0.0/16).
bool isAdvertisable(std::uint32_t address);

std::string dottedDecimal(std::uint32_t address);

// The usual gateways first, then a public address: a UDP socket "connected" to each (which
// sends nothing) tells which local address the system would use to reach it.
inline constexpr std::string_view kAddressProbes[] = {
    "192.168.1.1:80", "192.168.0.1:80", "192.168.137.1:80", "192.168.43.1:80",
    "10.0.0.1:80",    "172.16.0.1:80",  "8.8.8.8:80"};

// The first advertisable local address found through the probes, else "127.0.0.1".
std::string discoverLocalAddress(std::span<const std::string_view> probes = kAddressProbes);

}  // namespace orvane::lan
