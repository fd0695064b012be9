// libFuzzer target for the LAN server's request reader: the bytes of a connection arrive in
// pieces of varying sizes; whatever they hold, the reader must neither crash nor break its
// limits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lan/http_request.h"
#include "lan/text.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    using orvane::lan::RequestReader;
    // The first byte chooses how the connection cuts its bytes into reads.
    const std::size_t piece = 1 + (data[0] % 64) * 67;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    RequestReader reader;
    std::size_t offset = 0;
    std::size_t fed = 0;
    while (reader.progress() == RequestReader::Progress::NeedMore) {
        if (offset >= bytes.size()) {
            reader.finish();
            break;
        }
        const std::string_view chunk = bytes.substr(offset, piece);
        offset += chunk.size();
        fed += chunk.size();
        reader.feed(chunk);
    }
    check(reader.progress() != RequestReader::Progress::NeedMore);
    if (reader.progress() == RequestReader::Progress::Complete) {
        const orvane::lan::HttpRequest request = reader.take();
        check(!request.method.empty());
        check(request.method == orvane::lan::toUpperAscii(request.method));
        check(request.contentLength <= orvane::lan::kBodyLimit);
        check(request.body.size() <= request.contentLength);
        check(request.body.size() <= fed);
        check(orvane::lan::toValidUtf8(request.path) == request.path);
    }
    // The pure pieces on their own, over the same bytes.
    const std::string decoded = orvane::lan::percentDecode(bytes);
    check(decoded.size() <= bytes.size() * 3);
    check(orvane::lan::toValidUtf8(decoded) == decoded);
    check(orvane::lan::parseContentLength(bytes) <= orvane::lan::kBodyLimit);
    const std::string lower = orvane::lan::toLowerCase(bytes);
    check(orvane::lan::toValidUtf8(lower) == lower);
    return 0;
}
