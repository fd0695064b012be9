/*
 * Decides from a request's head alone whether its body is read, skipped, or replaced by an
 * immediate answer. gateRequest picks the case by route, and readWithin ties each body that will
 * be read to a reservation in the shared budget. Refusals are small JSON objects built by
 * jsonFailure.
 */
#include "lan/request_gate.h"

#include <nlohmann/json.hpp>

#include "lan/routing.h"

namespace orvane::lan {
namespace {

HttpResponse jsonFailure(int status, std::string_view message) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["ok"] = false;
    body["erreur"] = message;
    return {status, std::string(kJsonContentType), body.dump()};
}

GateDecision readWithin(const HttpRequest& head, BodyBudget& budget, std::uint64_t limit) {
    GateDecision decision;
    // The reservation and bodyLimit use this same figure, so no more is read than was reserved.
    const std::uint64_t length = std::min(head.contentLength, limit);
    decision.reservation = budget.reserve(static_cast<std::size_t>(length));
    // An empty reservation means the budget has no room now, hence the 503 instead of reading.
    if (!decision.reservation) {
        decision.action = GateDecision::Action::Answer;
        decision.answer = unavailableAnswer();
        return decision;
    }
    decision.action = GateDecision::Action::ReadBody;
    decision.bodyLimit = length;
    return decision;
}

}  // namespace

HttpResponse unavailableAnswer() {
    return jsonFailure(503, "Appareil maître occupé : réessayez dans un instant.");
}

GateDecision gateRequest(const HttpRequest& head, BodyBudget& budget,
                         const TokenCheck& tokenCheck) {
    switch (route(head.method, head.path)) {
        case Route::ApiLogin:
        case Route::ApiRejoindre:
            // A declared length of 16384 still passes; 16385 is answered with 413 before anything
            // is reserved.
            if (head.contentLength > kSmallBodyLimit) {
                GateDecision decision;
                decision.action = GateDecision::Action::Answer;
                decision.answer = jsonFailure(413, "Requête trop volumineuse.");
                return decision;
            }
            return readWithin(head, budget, kSmallBodyLimit);
        case Route::ApiMutate:
            // The empty decision defaults to SkipBody, so no budget is spent on a request whose
            // token is missing or fails the check.
            if (head.bearerToken.empty() || !tokenCheck(head.bearerToken)) return {};
            return readWithin(head, budget, kBodyLimit);
        default:
            // Static files, OPTIONS, refused methods and the other API routes never use a
            // body.
            return {};
    }
}

}  // namespace orvane::lan
