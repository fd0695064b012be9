#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::window {

// The window's loopback server reads small heads and, for the command bridge, bodies that
// carry whole files as Base64 (documents, backups).
inline constexpr std::size_t kHeadLimit = 16 * 1024;
inline constexpr std::uint64_t kBodyLimit = 64 * 1024 * 1024;

struct Request {
    std::string method;                          // as sent: methods are case-sensitive
    std::string path;                            // the target before "?", undecoded
    std::string query;                           // after "?", raw
    std::map<std::string, std::string> headers;  // lower-case names, trimmed values
    std::string body;

    const std::string* header(std::string_view name) const;
};

struct Response {
    int status = 200;
    std::string content_type = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// Reads a head: request line and header lines, without the blank line that ends it. Answers
// nothing for anything else, and for a head that names "Host", "Origin", "Cookie" or
// "Content-Length" twice or sends a header line without a name (an ambiguous request is
// refused rather than guessed).
std::optional<Request> parseHead(std::string_view head);

// The body length announced by the head: 0 without "Content-Length", nothing when the value
// is not plain decimal digits or passes `limit`.
std::optional<std::uint64_t> announcedBodyLength(const Request& request, std::uint64_t limit);

// The value of one cookie of a "Cookie" header ("a=1; b=2").
std::optional<std::string_view> cookieValue(std::string_view header, std::string_view name);

// The value of one parameter of a raw query ("code=ab&x=1"); values are taken as they are.
std::optional<std::string_view> queryValue(std::string_view query, std::string_view name);

// The bytes of an answer; with `head_only` (a HEAD request) the body is left out but still
// counted in Content-Length. Every answer closes its connection.
std::string serialize(const Response& response, bool head_only);

}  // namespace orvane::window
