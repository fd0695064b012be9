/*
 * Reads the system clock as milliseconds since the epoch and formats such a value as UTC text.
 */
#include "lan/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace orvane::lan {

std::uint64_t systemNowMs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string isoUtcMillis(std::uint64_t ms) {
    const auto seconds = static_cast<std::time_t>(ms / 1000);
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &seconds);
#else
    gmtime_r(&seconds, &parts);
#endif
    char text[80];
    // `tm_year` counts from 1900 and `tm_mon` from zero, hence the additions; 1500 ms gives
    // "1970-01-01T00:00:01.500Z".
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03uZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<unsigned>(ms % 1000));
    return text;
}

}  // namespace orvane::lan
