#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "lan/server_context.h"
#include "lan/socket.h"

namespace orvane::lan {

struct AcceptorLimits {
    std::chrono::milliseconds ioTimeout{5000};
    // Connections whose request is still arriving; they cost no thread.
    std::size_t maxPendingConnections = 1024;
    // Threads answering complete requests, and requests waiting for one.
    std::size_t maxHandlerThreads = 64;
    std::size_t maxQueuedRequests = 64;
};

// Accepts connections while `context.running` is set. Requests are gathered by this one
// thread from non-blocking sockets (so a client that sends its request slowly, or never,
// holds no thread), then answered by the handler pool, one request per connection. Ends
// within one polling interval once the flag is cleared, closing the listener.
void runAcceptor(std::shared_ptr<ServerContext> context, Socket listener, AcceptorLimits limits);

}  // namespace orvane::lan
