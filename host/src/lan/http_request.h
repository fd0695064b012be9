#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::lan {

inline constexpr std::size_t kReadChunkSize = 4096;
// A head that has not ended once the buffer holds more than this is refused.
inline constexpr std::size_t kHeadLimit = 65535;
inline constexpr std::uint64_t kBodyLimit = 4194304;

// What the server keeps of one request.
struct HttpRequest {
    std::string method;  // upper case
    std::string path;    // percent-decoded, valid UTF-8
    std::string query;   // raw
    std::string bearerToken;
    std::uint64_t contentLength = 0;
    std::string body;
};

// "%XX" becomes the byte XX, "+" a space; a "%" without two hexadecimal digits stays.
// The result is read as UTF-8 with invalid sequences replaced.
std::string percentDecode(std::string_view text);

// The decoded value of `name` in a raw query ("a=1&b=2"); empty when absent.
std::string queryValue(std::string_view query, std::string_view name);

// The same value read as a decimal whole number; nothing when absent or anything else.
std::optional<std::uint64_t> queryNumber(std::string_view query, std::string_view name);

// Decimal digits with an optional leading "+", capped at the body limit; anything else is 0.
std::uint64_t parseContentLength(std::string_view value);

// The token of an "Authorization" value written "Bearer <token>" or "bearer <token>".
std::optional<std::string> bearerToken(std::string_view value);

// Reads a complete head (request line and headers, ending with CR LF CR LF). Answers
// nothing when the request line lacks a method or a target.
std::optional<HttpRequest> parseHead(std::string_view head);

// Gathers one request from the bytes of a connection as they arrive: first the head, then,
// once the caller has looked at the head, the body it chose to read (or none).
class RequestReader {
  public:
    enum class Progress {
        NeedMore,
        HeadReady,  // call readBody or skipBody
        Complete,
        Refused,  // close the connection without answer
    };

    // Adds the bytes of one read.
    Progress feed(std::string_view bytes);
    // Once the head is ready: reads a body of the content length, cut to `limit` bytes.
    Progress readBody(std::uint64_t limit);
    // Once the head is ready: the request goes on without a body.
    Progress skipBody();
    // The peer closed, a read failed or timed out: a request whose body was being read is
    // handled with the part that came.
    Progress finish();

    Progress progress() const { return progress_; }
    // Valid from HeadReady on (its body only once Complete).
    const HttpRequest& request() const { return request_; }
    // Whether any byte of the body has arrived.
    bool bodyStarted() const { return bodyReceived_ > 0; }
    // Whether the client may still be sending this request's body (it announced more than
    // what arrived, or the body was not read).
    bool inputLeft() const { return headDone_ && bodyReceived_ < request_.contentLength; }
    // Valid once the progress is Complete.
    HttpRequest take() { return std::move(request_); }

  private:
    Progress progress_ = Progress::NeedMore;
    bool headDone_ = false;
    std::uint64_t bodyLength_ = 0;
    std::uint64_t bodyReceived_ = 0;
    std::string buffer_;
    HttpRequest request_;
};

// Reads one request, with the body its content length announces, through `read`, which fills
// at most `capacity` bytes and answers how many it wrote; 0 means closed, failed or timed out.
using ReadChunk = std::function<std::size_t(char* buffer, std::size_t capacity)>;
std::optional<HttpRequest> readRequest(const ReadChunk& read);

}  // namespace orvane::lan
