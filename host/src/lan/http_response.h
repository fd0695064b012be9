#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orvane::lan {

inline constexpr std::string_view kJsonContentType = "application/json; charset=utf-8";
inline constexpr std::string_view kPlainContentType = "text/plain";

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    // Shared text sent after `body`, when an answer reuses a large prepared text.
    std::shared_ptr<const std::string> bodyTail = nullptr;

    std::size_t bodyLength() const { return body.size() + (bodyTail ? bodyTail->size() : 0); }
};

std::string_view reasonPhrase(int status);

// The status line and the four headers, ending with the blank line.
std::string frameHead(int status, std::string_view contentType, std::size_t bodyLength);

}  // namespace orvane::lan
