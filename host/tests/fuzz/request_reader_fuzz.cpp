// libFuzzer target for the LAN server's request reader and for the decision taken on each
// head: the bytes of a connection arrive in pieces of varying sizes; whatever they hold, the
// reader must neither crash nor break its limits, and no body may be kept beyond its cap or
// outside the memory budget.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lan/body_budget.h"
#include "lan/http_request.h"
#include "lan/request_gate.h"
#include "lan/routing.h"
#include "lan/text.h"

namespace {

using orvane::lan::GateDecision;
using orvane::lan::RequestReader;
using orvane::lan::Route;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses how the connection cuts its bytes into reads, and whether the
    // bearer token counts as a session that may be valid.
    const std::size_t piece = 1 + (data[0] % 64) * 67;
    const bool knownToken = (data[0] & 0x80) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto budget = orvane::lan::BodyBudget::create(64 * 1024);

    {
        RequestReader reader;
        GateDecision decision;
        std::size_t offset = 0;
        std::size_t fed = 0;
        while (true) {
            if (reader.progress() == RequestReader::Progress::HeadReady) {
                decision = orvane::lan::gateRequest(reader.request(), *budget,
                                                    [&](std::string_view) { return knownToken; });
                const Route chosen =
                    orvane::lan::route(reader.request().method, reader.request().path);
                if (decision.action == GateDecision::Action::ReadBody) {
                    check(decision.reservation != nullptr);
                    check(decision.bodyLimit <= budget->used());
                    if (chosen == Route::ApiLogin || chosen == Route::ApiRejoindre) {
                        check(decision.bodyLimit <= orvane::lan::kSmallBodyLimit);
                    } else {
                        check(chosen == Route::ApiMutate && knownToken);
                    }
                    reader.readBody(decision.bodyLimit);
                } else if (decision.action == GateDecision::Action::Answer) {
                    check(decision.answer.status == 413 || decision.answer.status == 503);
                    break;
                } else {
                    reader.skipBody();
                }
                continue;
            }
            if (reader.progress() != RequestReader::Progress::NeedMore) break;
            if (offset >= bytes.size()) {
                reader.finish();
                continue;
            }
            const std::string_view chunk = bytes.substr(offset, piece);
            offset += chunk.size();
            fed += chunk.size();
            reader.feed(chunk);
        }
        check(budget->used() <= budget->capacity());
        if (reader.progress() == RequestReader::Progress::Complete) {
            const orvane::lan::HttpRequest request = reader.take();
            check(!request.method.empty());
            check(request.method == orvane::lan::toUpperAscii(request.method));
            check(request.contentLength <= orvane::lan::kBodyLimit);
            check(request.body.size() <= request.contentLength);
            check(request.body.size() <= decision.bodyLimit);
            check(request.body.size() <= fed);
            check(orvane::lan::toValidUtf8(request.path) == request.path);
        }
    }
    // Every reservation came back with its request.
    check(budget->used() == 0);

    // The pure pieces on their own, over the same bytes.
    const std::string decoded = orvane::lan::percentDecode(bytes);
    check(decoded.size() <= bytes.size() * 3);
    check(orvane::lan::toValidUtf8(decoded) == decoded);
    check(orvane::lan::parseContentLength(bytes) <= orvane::lan::kBodyLimit);
    const std::string lower = orvane::lan::toLowerCase(bytes);
    check(orvane::lan::toValidUtf8(lower) == lower);
    return 0;
}
