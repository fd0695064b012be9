#pragma once

#include <string>
#include <string_view>

namespace orvane::lan {

inline constexpr std::string_view kJsonContentType = "application/json; charset=utf-8";
inline constexpr std::string_view kPlainContentType = "text/plain";

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
};

std::string_view reasonPhrase(int status);

// The status line and the four headers, ending with the blank line.
std::string frameHead(int status, std::string_view contentType, std::size_t bodyLength);

}  // namespace orvane::lan
