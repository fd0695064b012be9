/*
 * Turns the text of an HTTP head into a Request and a Response back into bytes, without touching a
 * socket. parseHead comes first; announcedBodyLength then relies on the lower-case header names it
 * stored. The cookie and query readers return views into the text they are given, so that text
 * must outlive the result.
 */
#include "window/http_message.h"

#include <array>
#include <cctype>

namespace orvane::window {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    // The cast matters: passing a negative char to tolower is undefined.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Accepts printable ASCII without spaces or separators. Used for the method and header names, so
// "Host :" is refused because of its space.
bool isToken(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127 || c == ':' || c == '"' || c == '(' || c == ')' || c == ',' ||
            c == ';' || c == '<' || c == '>' || c == '@' || c == '[' || c == ']' || c == '\\' ||
            c == '/' || c == '?' || c == '=' || c == '{' || c == '}') {
            return false;
        }
    }
    return true;
}

std::string_view reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 303:
            return "See Other";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 413:
            return "Content Too Large";
        default:
            // Any status not listed gets this phrase, so a new status needs its own case above.
            return "Internal Server Error";
    }
}

}  // namespace

// The lookup is exact: ask with a lower-case name, since that is how parseHead stores them. The
// pointer lives as long as the entry in this request.
const std::string* Request::header(std::string_view name) const {
    const auto found = headers.find(std::string(name));
    return found == headers.end() ? nullptr : &found->second;
}

std::optional<Request> parseHead(std::string_view head) {
    const auto line_end = head.find("\r\n");
    // Without a line break, line_end is npos and the whole head is the request line.
    const std::string_view request_line = head.substr(0, line_end);
    const auto first_space = request_line.find(' ');
    if (first_space == std::string_view::npos) return std::nullopt;
    const auto second_space = request_line.find(' ', first_space + 1);
    if (second_space == std::string_view::npos) return std::nullopt;
    const auto method = request_line.substr(0, first_space);
    // "GET /a?x=1 HTTP/1.1" splits at its first two spaces into "GET", "/a?x=1" and "HTTP/1.1".
    const auto target = request_line.substr(first_space + 1, second_space - first_space - 1);
    const auto version = request_line.substr(second_space + 1);
    if (!isToken(method) || target.empty() || target.front() != '/' ||
        !version.starts_with("HTTP/1.")) {
        return std::nullopt;
    }
    Request request;
    request.method = std::string(method);
    const auto question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos)
        request.query = std::string(target.substr(question + 1));

    // Headers that may appear once only: two differing values would leave it unclear which one
    // counts.
    static constexpr std::array<std::string_view, 4> kSingle = {"host", "origin", "cookie",
                                                                "content-length"};
    std::string_view rest = line_end == std::string_view::npos ? "" : head.substr(line_end + 2);
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        const auto line = rest.substr(0, end);
        rest = end == std::string_view::npos ? "" : rest.substr(end + 2);
        const auto colon = line.find(':');
        // A continuation line starting with a space fails here too, as a space is not allowed in a
        // name.
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) {
            return std::nullopt;
        }
        const std::string name = lowerAscii(line.substr(0, colon));
        const std::string value(trimmed(line.substr(colon + 1)));
        const auto [entry, added] = request.headers.emplace(name, value);
        if (!added) {
            for (const auto single : kSingle) {
                if (name == single) return std::nullopt;
            }
            // Other repeated headers are joined in order of arrival: "a" then "b" becomes "a, b".
            entry->second += ", " + value;
        }
    }
    return request;
}

std::optional<std::uint64_t> announcedBodyLength(const Request& request, std::uint64_t limit) {
    const std::string* value = request.header("content-length");
    if (value == nullptr) return 0;
    // Nineteen digits at most reach 9999999999999999999, which still fits in 64 bits, so the sum
    // below cannot overflow before the limit is checked.
    if (value->empty() || value->size() > 19) return std::nullopt;
    std::uint64_t length = 0;
    for (const char c : *value) {
        if (c < '0' || c > '9') return std::nullopt;
        length = length * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (length > limit) return std::nullopt;
    return length;
}

std::optional<std::string_view> cookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const auto end = header.find(';');
        const auto pair = trimmed(header.substr(0, end));
        // The view moves past the pair just read, so each turn shortens it and the loop ends.
        header = end == std::string_view::npos ? "" : header.substr(end + 1);
        const auto equals = pair.find('=');
        // The name must match exactly, case included, and the first match wins. In "a=1; b=2",
        // asking for "b" skips "a=1" and answers "2"; a value may itself contain "=".
        if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
            return pair.substr(equals + 1);
        }
    }
    return std::nullopt;
}

// Splits at "&" and, unlike cookieValue, trims nothing. A parameter without "=" is passed over,
// while "code=" answers an empty value.
std::optional<std::string_view> queryValue(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        const auto end = query.find('&');
        const auto pair = query.substr(0, end);
        query = end == std::string_view::npos ? "" : query.substr(end + 1);
        const auto equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
            return pair.substr(equals + 1);
        }
    }
    return std::nullopt;
}

std::string serialize(const Response& response, bool head_only) {
    std::string bytes = "HTTP/1.1 " + std::to_string(response.status) + " " +
                        std::string(reason(response.status)) + "\r\n";
    bytes += "Content-Type: " + response.content_type + "\r\n";
    // Counted from the body even when it is not sent, as a HEAD answer announces the size a GET
    // would have.
    bytes += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers) bytes += name + ": " + value + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    if (!head_only) bytes += response.body;
    return bytes;
}

}  // namespace orvane::window
