#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "lan/http_request.h"
#include "lan/http_response.h"
#include "lan/session_tokens.h"
#include "lan/shared_state.h"
#include "lan/static_files.h"
#include "lan/wifi_api.h"

namespace orvane::lan {

// What the commands, the connection loop and the answering threads share. `state` is only
// touched while `lock` is held; `running`, `revision` and `tokens` are read without it.
struct ServerContext {
    std::atomic<bool> running{false};
    // The state's revision, published after each change under the lock: the connection loop
    // reads it to release the requests that wait for a new revision.
    std::atomic<std::uint64_t> revision{0};
    std::mutex lock;
    SharedState state;
    ApiServices services;
    StaticFiles files;
    SessionTokens tokens;
};

// Builds the answer of one request. The lock is taken for API requests only and released
// before this returns, so the answer is written to the socket without holding it.
HttpResponse answerRequest(ServerContext& context, const HttpRequest& request,
                           const std::string& clientAddress);

// The bytes of a response: framing head, then body.
std::string responseHead(const HttpResponse& response);

}  // namespace orvane::lan
