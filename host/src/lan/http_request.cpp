/*
 * Turns the bytes of a connection into one parsed request. RequestReader is a state machine: feed
 * gathers bytes until the blank line that ends the head, parseHead splits that head, and the
 * caller must then choose readBody or skipBody before the request can complete. Complete and
 * Refused are final states. readRequest drives the same machine from a read function and accepts
 * bodies up to the full limit. The query helpers work on the raw query, which parseHead leaves
 * undecoded.
 */
#include "lan/http_request.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "lan/text.h"

namespace orvane::lan {
namespace {

constexpr std::string_view kHeadEnd = "\r\n\r\n";

// Answers 0 to 15, or -1 for any other character, so percentDecode can test a digit before using
// it.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view withoutTrailingCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Cuts the next word off the front of `text` and leaves the remainder there, so repeated calls
// walk along a line. An empty answer means no word was left.
std::string_view nextWord(std::string_view& text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    std::size_t end = 0;
    while (end < text.size() && !isSpace(text[end])) ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

}  // namespace

std::string percentDecode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text: "%4" fails the bound and keeps its "%", while
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else if (c == '+') {
            bytes.push_back(' ');
        } else {
            bytes.push_back(c);
        }
    }
    // Validity is checked once all bytes are decoded, because one character can span several
    // escapes: "%C3%A9" is two bytes but a single letter.
    return toValidUtf8(bytes);
}

std::string queryValue(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        // The query is split before anything is decoded, so an escaped "&" or "=" stays inside its
        // value. Names are compared undecoded, the first match wins, and a piece without "=" is
        // passed over.
        const std::size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos) continue;
        if (piece.substr(0, equals) == name) return percentDecode(piece.substr(equals + 1));
    }
    return {};
}

std::optional<std::uint64_t> queryNumber(std::string_view query, std::string_view name) {
    const std::string text = queryValue(query, name);
    // Nineteen digits stay below 2^64, so this length check already rules out overflow. Leading
    // zeros count towards the nineteen.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Stopping before the end means something other than a digit follows, so "12a" is refused
    // instead of being read as 12.
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

std::uint64_t parseContentLength(std::string_view value) {
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    if (value.empty()) return 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return 0;
    }
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    // Digits that overflow 64 bits end here as 0, whereas a number that fits but exceeds the limit
    // is cut to it: 5000000 becomes 4194304.
    if (error != std::errc{} || end != value.data() + value.size()) return 0;
    return length > kBodyLimit ? kBodyLimit : length;
}

std::optional<std::string> bearerToken(std::string_view value) {
    // The prefix with its space is seven characters long, so this check also keeps `substr(7)` in
    // range.
    if (value.size() <= 6) return std::nullopt;
    if (!value.starts_with("Bearer ") && !value.starts_with("bearer ")) return std::nullopt;
    return std::string(trimWhitespace(value.substr(7)));
}

std::optional<HttpRequest> parseHead(std::string_view head) {
    // The views below point into this copy, which must outlive them. What the request keeps is
    // copied out into its own strings.
    const std::string text = toValidUtf8(head);
    std::string_view rest = text;
    const std::size_t firstEnd = rest.find('\n');
    std::string_view requestLine = withoutTrailingCr(
        rest.substr(0, firstEnd == std::string_view::npos ? rest.size() : firstEnd));
    rest = firstEnd == std::string_view::npos ? std::string_view{} : rest.substr(firstEnd + 1);

    const std::string_view method = nextWord(requestLine);
    const std::string_view target = nextWord(requestLine);
    if (method.empty() || target.empty()) return std::nullopt;

    HttpRequest request;
    request.method = toUpperAscii(method);
    // Splitting at the first "?" comes before decoding, so a "%3F" in the path does not start a
    // query. Without a "?", npos makes `substr` take the whole target.
    const std::size_t question = target.find('?');
    request.path = percentDecode(target.substr(0, question));
    if (question != std::string_view::npos)
        request.query = std::string(target.substr(question + 1));

    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line =
            withoutTrailingCr(rest.substr(0, end == std::string_view::npos ? rest.size() : end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = toLowerCase(trimWhitespace(line.substr(0, colon)));
        const std::string_view value = trimWhitespace(line.substr(colon + 1));
        // With repeated headers the last content length wins, even if it reads as 0. A later
        // authorization value replaces the token only when it has the bearer form.
        if (name == "authorization") {
            if (auto token = bearerToken(value)) request.bearerToken = std::move(*token);
        } else if (name == "content-length") {
            request.contentLength = parseContentLength(value);
        }
    }
    return request;
}

RequestReader::Progress RequestReader::feed(std::string_view bytes) {
    if (progress_ == Progress::Complete || progress_ == Progress::Refused) return progress_;
    if (headDone_) {
        // Counts arriving bytes whether kept or not, since inputLeft compares this total with the
        // announced length. In NeedMore the body is shorter than `bodyLength_`, so the subtraction
        // below cannot wrap.
        bodyReceived_ += bytes.size();
        // Bytes beyond the announced body are not kept.
        const std::uint64_t room =
            progress_ == Progress::HeadReady
                ? kBodyLimit - std::min<std::uint64_t>(kBodyLimit, request_.body.size())
                : bodyLength_ - request_.body.size();
        request_.body.append(
            bytes.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(room, bytes.size()))));
        if (progress_ == Progress::NeedMore && request_.body.size() >= bodyLength_) {
            progress_ = Progress::Complete;
        }
        return progress_;
    }
    // The four-byte terminator may be split between two reads, so the search steps back three
    // bytes. With 100 bytes held ending in CR LF CR, a new LF is found by searching from 97.
    const std::size_t searchFrom = buffer_.size() >= 3 ? buffer_.size() - 3 : 0;
    buffer_.append(bytes);
    const std::size_t end = buffer_.find(kHeadEnd, searchFrom);
    if (end == std::string::npos) {
        if (buffer_.size() > kHeadLimit) progress_ = Progress::Refused;
        return progress_;
    }
    const std::size_t headLength = end + kHeadEnd.size();
    auto request = parseHead(std::string_view(buffer_).substr(0, headLength));
    if (!request) {
        progress_ = Progress::Refused;
        return progress_;
    }
    request_ = std::move(*request);
    // What came after the head is the start of the body, kept until the caller decides.
    request_.body = buffer_.substr(headLength);
    bodyReceived_ = request_.body.size();
    buffer_.clear();
    buffer_.shrink_to_fit();
    headDone_ = true;
    progress_ = Progress::HeadReady;
    return progress_;
}

RequestReader::Progress RequestReader::readBody(std::uint64_t limit) {
    if (progress_ != Progress::HeadReady) return progress_;
    bodyLength_ = std::min(request_.contentLength, limit);
    // Body bytes may have arrived with the head. If 14 are held for a length of 10, the last 4 are
    // dropped; a length of 0 completes at once, without another read.
    if (request_.body.size() >= bodyLength_) {
        request_.body.resize(static_cast<std::size_t>(bodyLength_));
        request_.body.shrink_to_fit();
        progress_ = Progress::Complete;
    } else {
        request_.body.reserve(static_cast<std::size_t>(bodyLength_));
        progress_ = Progress::NeedMore;
    }
    return progress_;
}

// `bodyReceived_` keeps its value, so inputLeft can still tell that the client has more to send.
RequestReader::Progress RequestReader::skipBody() {
    if (progress_ != Progress::HeadReady) return progress_;
    bodyLength_ = 0;
    request_.body.clear();
    request_.body.shrink_to_fit();
    progress_ = Progress::Complete;
    return progress_;
}

RequestReader::Progress RequestReader::finish() {
    if (progress_ == Progress::NeedMore) {
        // An unfinished head cannot be handled, but a partial body can. The other states,
        // HeadReady included, are left as they are.
        progress_ = headDone_ ? Progress::Complete : Progress::Refused;
    }
    return progress_;
}

std::optional<HttpRequest> readRequest(const ReadChunk& read) {
    RequestReader reader;
    std::array<char, kReadChunkSize> chunk{};
    while (true) {
        // readBody moves the state to Complete or NeedMore, so this branch is taken once per
        // request.
        if (reader.progress() == RequestReader::Progress::HeadReady) {
            reader.readBody(kBodyLimit);
            continue;
        }
        if (reader.progress() != RequestReader::Progress::NeedMore) break;
        const std::size_t count = read(chunk.data(), chunk.size());
        if (count == 0) {
            reader.finish();
        } else {
            reader.feed(std::string_view(chunk.data(), count));
        }
    }
    if (reader.progress() != RequestReader::Progress::Complete) return std::nullopt;
    return reader.take();
}

}  // namespace orvane::lan
