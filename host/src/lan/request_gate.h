#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "lan/body_budget.h"
#include "lan/http_request.h"
#include "lan/http_response.h"

namespace orvane::lan {

// Bodies of the requests that come without a session (joining, logging in) stay small.
inline constexpr std::uint64_t kSmallBodyLimit = 16384;

// What to do with a request once its head has arrived, before any of its body is kept.
struct GateDecision {
    enum class Action {
        ReadBody,  // read up to `bodyLimit` bytes, held by `reservation`
        SkipBody,  // handle it without its body, which it does not need
        Answer,    // send `answer` without handling the request
    };
    Action action = Action::SkipBody;
    std::uint64_t bodyLimit = 0;
    std::shared_ptr<BodyBudget::Reservation> reservation;
    HttpResponse answer;
};

// Whether a bearer token may belong to a valid session.
using TokenCheck = std::function<bool(std::string_view token)>;

// Only the routes that read a body get one: joining and logging in (up to 16 KiB) and
// mutations that come with a session that may be valid. A mutation without one is handled
// without its body, which answers 401 at once. A body is read only when its length fits in
// the budget, else the answer is 503.
GateDecision gateRequest(const HttpRequest& head, BodyBudget& budget, const TokenCheck& tokenCheck);

// 503, for a body that does not fit or a request that no thread can take now.
HttpResponse unavailableAnswer();

}  // namespace orvane::lan
