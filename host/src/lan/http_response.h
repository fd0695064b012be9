#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::lan {

inline constexpr std::string_view kJsonContentType = "application/json; charset=utf-8";
inline constexpr std::string_view kPlainContentType = "text/plain";

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    // Shared texts sent after `body`, when an answer reuses large prepared texts.
    std::vector<std::shared_ptr<const std::string>> bodyPieces = {};

    std::size_t bodyLength() const {
        std::size_t length = body.size();
        for (const auto& piece : bodyPieces) length += piece->size();
        return length;
    }
    std::string fullBody() const {
        std::string whole = body;
        for (const auto& piece : bodyPieces) whole += *piece;
        return whole;
    }
};

std::string_view reasonPhrase(int status);

// The status line and the four headers, ending with the blank line.
std::string frameHead(int status, std::string_view contentType, std::size_t bodyLength);

}  // namespace orvane::lan
