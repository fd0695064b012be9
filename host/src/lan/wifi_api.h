#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lan/clock.h"
#include "lan/routing.h"
#include "lan/secrets.h"
#include "lan/shared_state.h"

namespace orvane::lan {

// The five module tables a collaborator may change; nothing else is ever written through
// the LAN API (an account table, for one, is not).
bool isModuleTable(std::string_view table);

struct ApiRequest {
    Route route = Route::ApiInfo;
    std::string query;
    std::string bearerToken;
    std::string body;
    std::string clientAddress;
};

// The status code and the compact JSON text of an API answer.
struct ApiAnswer {
    int status = 200;
    std::string body;
    // Shared texts that follow `body` (the module tables of a snapshot), sent without copy.
    std::vector<std::shared_ptr<const std::string>> bodyPieces = {};

    std::string fullBody() const {
        std::string whole = body;
        for (const auto& piece : bodyPieces) whole += *piece;
        return whole;
    }
};

struct ApiServices {
    Clock now = systemNowMs;
    TokenSource newToken = newSessionToken;
    // Writes the state file from the shared state and answers whether it reached the disk
    // (the caller holds the lock).
    std::function<bool(const SharedState&)> saveState = [](const SharedState&) { return true; };
    // Keeps an applied operation on the disk before its answer (the caller holds the lock).
    std::function<void(const SharedState&, const AppliedOperation&)> recordOperation =
        [](const SharedState&, const AppliedOperation&) {};
};

// Answers one request of the LAN API. The caller holds the lock of the shared state.
ApiAnswer handleApi(SharedState& state, const ApiServices& services, const ApiRequest& request);

// Reads a request body: anything that is not a JSON object counts as an empty object.
Json parseBody(std::string_view body);

}  // namespace orvane::lan
