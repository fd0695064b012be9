#include "lan/acceptor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <list>
#include <thread>
#include <vector>

#include "lan/handler_pool.h"
#include "lan/local_address.h"

namespace orvane::lan {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kPollIntervalMs = 30;
constexpr auto kAcceptErrorPause = std::chrono::milliseconds(60);
// Reads per connection and turn, so that one fast sender does not starve the others.
constexpr int kReadsPerTurn = 16;

struct PendingConnection {
    Socket socket;
    std::string peer;
    RequestReader reader;
    SteadyClock::time_point lastActivity;
};

std::string peerAddress(const sockaddr_storage& address) {
    if (address.ss_family != AF_INET) return "";
    return dottedDecimal(ntohl(reinterpret_cast<const sockaddr_in*>(&address)->sin_addr.s_addr));
}

void answerConnection(ServerContext& context, Socket& socket, const HttpRequest& request,
                      const std::string& peer, std::chrono::milliseconds timeout) {
    setNonBlocking(socket.fd(), false);
    setTimeouts(socket.fd(), timeout);
    const HttpResponse response = answerRequest(context, request, peer);
    sendAll(socket.fd(), responseHead(response),
            response.bodyLength() == 0 ? MoreToCome::No : MoreToCome::Yes);
    const std::size_t pieces = response.bodyPieces.size();
    sendAll(socket.fd(), response.body, pieces > 0 ? MoreToCome::Yes : MoreToCome::No);
    for (std::size_t i = 0; i < pieces; ++i) {
        sendAll(socket.fd(), *response.bodyPieces[i],
                i + 1 < pieces ? MoreToCome::Yes : MoreToCome::No);
    }
    // Tell the peer the answer is complete, and take what it sent beyond the request so
    // that closing does not reset the connection before the answer is read.
    ::shutdown(socket.fd(), SHUT_WR);
    std::array<char, kReadChunkSize> sink{};
    for (int i = 0; i < 64; ++i) {
        if (::recv(socket.fd(), sink.data(), sink.size(), MSG_DONTWAIT) <= 0) break;
    }
}

// Reads what is available; answers false when the connection is finished either way.
void readAvailable(PendingConnection& connection) {
    std::array<char, kReadChunkSize> chunk{};
    for (int i = 0; i < kReadsPerTurn; ++i) {
        const ssize_t count = ::recv(connection.socket.fd(), chunk.data(), chunk.size(), 0);
        if (count > 0) {
            connection.lastActivity = SteadyClock::now();
            if (connection.reader.feed(
                    std::string_view(chunk.data(), static_cast<std::size_t>(count))) !=
                RequestReader::Progress::NeedMore) {
                return;
            }
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (count < 0 && errno == EINTR) continue;
        connection.reader.finish();  // closed by the peer, or failed
        return;
    }
}

void acceptWaiting(int listener, std::list<PendingConnection>& pending,
                   const AcceptorLimits& limits, bool& pause) {
    for (int i = 0; i < 64; ++i) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&address), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) pause = true;
            return;
        }
        Socket socket(fd);
        if (pending.size() >= limits.maxPendingConnections) continue;  // closed at once
        pending.push_back(
            PendingConnection{std::move(socket), peerAddress(address), {}, SteadyClock::now()});
    }
}

}  // namespace

void runAcceptor(std::shared_ptr<ServerContext> context, Socket listener, AcceptorLimits limits) {
    const auto pool = HandlerPool::create(limits.maxHandlerThreads, limits.maxQueuedRequests);
    std::list<PendingConnection> pending;
    std::vector<pollfd> polled;
    std::vector<std::list<PendingConnection>::iterator> order;

    while (context->running.load()) {
        polled.clear();
        order.clear();
        polled.push_back({listener.fd(), POLLIN, 0});
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            polled.push_back({it->socket.fd(), POLLIN, 0});
            order.push_back(it);
        }
        const int ready = ::poll(polled.data(), polled.size(), kPollIntervalMs);
        if (ready < 0 && errno != EINTR) std::this_thread::sleep_for(kAcceptErrorPause);

        const auto now = SteadyClock::now();
        for (std::size_t i = 0; i < order.size(); ++i) {
            PendingConnection& connection = *order[i];
            if (ready > 0 && polled[i + 1].revents != 0) {
                readAvailable(connection);
            } else if (now - connection.lastActivity >= limits.ioTimeout) {
                connection.reader.finish();  // read time-out
            }
            const auto progress = connection.reader.progress();
            if (progress == RequestReader::Progress::NeedMore) continue;
            if (progress == RequestReader::Progress::Complete) {
                auto socket = std::make_shared<Socket>(std::move(connection.socket));
                auto request = std::make_shared<HttpRequest>(connection.reader.take());
                pool->submit(
                    [context, socket, request, peer = connection.peer, timeout = limits.ioTimeout] {
                        answerConnection(*context, *socket, *request, peer, timeout);
                    });
            }
            pending.erase(order[i]);  // refused, handed over, or dropped by a full pool
        }

        if (ready > 0 && (polled[0].revents & POLLIN) != 0) {
            bool pause = false;
            acceptWaiting(listener.fd(), pending, limits, pause);
            if (pause) std::this_thread::sleep_for(kAcceptErrorPause);
        }
    }
    pool->close();
}

}  // namespace orvane::lan
