#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "lan/server_context.h"
#include "lan/socket.h"

namespace orvane::lan {

struct AcceptorLimits {
    // A connection that neither sends nor takes a byte for this long is dropped.
    std::chrono::milliseconds ioTimeout{5000};
    // The whole head must arrive within this time from the connection's start.
    std::chrono::milliseconds headDeadline{10000};
    // A body must arrive within this time plus its length at `minimumRate`, counted from its
    // first byte; an answer must leave within the same measure of its own length.
    std::chrono::milliseconds transferGrace{5000};
    std::size_t minimumRate = 32 * 1024;  // bytes per second
    // When part of a request was left unread (a body not needed, or refused), what the
    // client still sends after the answer is read and dropped for at most this long (and
    // this many bytes), so that closing does not reset the connection before the client has
    // read the answer.
    std::chrono::milliseconds lingerTime{2000};
    std::size_t lingerBytes = 1024 * 1024;
    // A request that waits for a new revision (change_wait.h) is answered after this long
    // at the latest, with the revision unchanged.
    std::chrono::milliseconds changeWait{20000};
    // Open connections, all clients together and per client address. When the table is full
    // a newcomer takes the place of the connection idle for the longest.
    std::size_t maxConnections = 1024;
    std::size_t maxConnectionsPerAddress = 32;
    // Memory of the request bodies being read, all connections together.
    std::size_t bodyBudget = 64 * 1024 * 1024;
    // Threads building answers, and requests waiting for one.
    std::size_t maxHandlerThreads = 64;
    std::size_t maxQueuedRequests = 64;
};

// Accepts connections while `context.running` is set. One thread reads every request and
// writes every answer through non-blocking sockets, so a client that sends or reads slowly
// holds no thread; the handler pool only builds answers. One request per connection. Ends
// within one polling interval once the flag is cleared, closing the listener.
void runAcceptor(std::shared_ptr<ServerContext> context, Socket listener, AcceptorLimits limits);

}  // namespace orvane::lan
