#include "window/loopback_server.h"

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace orvane::window {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The window's browser opens a few connections at once; anything beyond is turned away.
constexpr int kMaxConnections = 32;
// Bounds the whole head, however steadily its bytes arrive.
constexpr milliseconds kHeadTime{10000};
// A body must keep coming: this long without a byte ends the connection.
constexpr milliseconds kIdleTime{10000};
// Also the longest the accept loop takes to notice that `running_` has turned false while no
// connection comes.
constexpr milliseconds kPollStep{100};

enum class Wait { Ready, TimedOut };

Wait waitFor(const lan::Socket& socket, bool write, milliseconds most) {
    std::vector<lan::PollEntry> entries{{socket.fd(), !write, write}};
    const int ready = lan::pollSockets(entries, most);
    // Zero or a negative answer counts as a timeout, so callers have a single failure case.
    if (ready > 0) return Wait::Ready;
    return Wait::TimedOut;
}

// Failure is not reported: the answer is the last thing sent on a connection, so there is nothing
// left to do about it. The deadline is fixed on entry and covers the whole answer.
void sendAll(const lan::Socket& socket, std::string_view bytes) {
    const auto deadline = Clock::now() + kIdleTime;
    while (!bytes.empty() && Clock::now() < deadline) {
        const auto sent = lan::sendPieces(socket, {bytes});
        if (sent.status == lan::IoStatus::Done) {
            // A send may take only part of the bytes; the rest goes out on the next turn.
            bytes.remove_prefix(sent.bytes);
        } else if (sent.status == lan::IoStatus::WouldBlock) {
            lan::waitWritable(socket, kPollStep);
        } else {
            return;
        }
    }
}

// Reads until `done` says enough or the time runs out. Answers false when the connection
// ended or stalled before.
template <typename Done>
bool readUntil(const lan::Socket& socket, std::string& data, Clock::time_point deadline,
               Done done) {
    std::array<char, 16384> buffer{};
    // Asked before the first read, so bytes already in `data`, or an expected length of zero,
    // succeed without waiting.
    while (!done()) {
        const auto now = Clock::now();
        if (now >= deadline) return false;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - now);
        // Whichever ends first applies: the time left overall or the idle time. With a deadline of
        // `max()`, only the idle time counts.
        if (waitFor(socket, false, std::min(left, kIdleTime)) == Wait::TimedOut) return false;
        const auto got = lan::receiveSome(socket, buffer.data(), buffer.size());
        if (got.status == lan::IoStatus::WouldBlock) continue;
        if (got.status != lan::IoStatus::Done) return false;
        data.append(buffer.data(), got.bytes);
    }
    return true;
}

Response plain(int status, std::string text) {
    return Response{status, "text/plain; charset=utf-8", {}, std::move(text)};
}

}  // namespace

Result<std::unique_ptr<LoopbackServer>> LoopbackServer::start(std::uint16_t port, Handler handler) {
    auto listening = lan::listenTcp("127.0.0.1", port);
    if (!listening.socket.valid()) return failure(lan::systemErrorText(listening.error));
    int error = 0;
    const auto bound = lan::boundPort(listening.socket, error);
    if (!bound) return failure(lan::systemErrorText(error));
    // A connection can vanish between the poll and the accept. On a blocking listener the accept
    // would then hang, and the destructor with it.
    if (!lan::setNonBlocking(listening.socket, true)) {
        return failure(lan::systemErrorText(lan::lastSocketError()));
    }
    return std::make_unique<LoopbackServer>(Key{}, std::move(listening.socket), *bound,
                                            std::move(handler));
}

LoopbackServer::LoopbackServer(Key, lan::Socket listener, std::uint16_t port, Handler handler)
    : listener_(std::move(listener)), port_(port), handler_(std::move(handler)) {
    // Started in the body, once all members exist, because the loop uses them at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    running_ = false;
    // Joining first means no new connection can raise `active_` while the wait below runs.
    if (acceptor_.joinable()) acceptor_.join();
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return active_ == 0; });
}

void LoopbackServer::acceptLoop() {
    while (running_) {
        if (waitFor(listener_, false, kPollStep) == Wait::TimedOut) continue;
        lan::Accepted accepted;
        if (lan::acceptConnection(listener_, accepted) != lan::AcceptStatus::Accepted) continue;
        {
            std::lock_guard guard(lock_);
            if (active_ >= kMaxConnections) continue;  // closed at once
            ++active_;
        }
        // Counted before the thread starts, so the destructor cannot miss a connection whose
        // thread has not run yet.
        std::thread([this, connection = std::move(accepted.socket)]() mutable {
            serve(std::move(connection));
            std::lock_guard guard(lock_);
            --active_;
            // Notified under the lock: the destructor cannot wake, return and destroy `idle_`
            // while this call still uses it.
            idle_.notify_all();
        }).detach();
    }
    listener_.reset();
}

void LoopbackServer::serve(lan::Socket connection) {
    std::string data;
    std::size_t head_end = std::string::npos;
    const bool head_read = readUntil(connection, data, Clock::now() + kHeadTime, [&] {
        head_end = data.find("\r\n\r\n");
        return head_end != std::string::npos || data.size() > kHeadLimit;
    });
    if (!head_read) return;
    // The end of the head may arrive in the same read that passes the limit, so finding it is not
    // enough.
    if (head_end == std::string::npos || head_end > kHeadLimit) {
        sendAll(connection, serialize(plain(400, "Requête trop longue"), false));
        return;
    }
    auto request = parseHead(std::string_view(data).substr(0, head_end));
    if (!request) {
        sendAll(connection, serialize(plain(400, "Requête invalide"), false));
        return;
    }
    const auto length = announcedBodyLength(*request, kBodyLimit);
    if (!length) {
        sendAll(connection, serialize(plain(413, "Contenu trop volumineux"), false));
        return;
    }
    // Bytes read past the head already belong to the body. For "GET / HTTP/1.1" the blank line is
    // found at 14 and the body starts at 18.
    request->body = data.substr(head_end + 4);
    // A body comes at the pace of the loopback: no more than its own idle time per chunk.
    const bool body_read = readUntil(connection, request->body, Clock::time_point::max(),
                                     [&] { return request->body.size() >= *length; });
    if (!body_read) return;
    // Drops bytes beyond the announced length; the body is at least that long here, so this does
    // not pad it.
    request->body.resize(*length);
    // Runs on the connection's own thread, so the handler must bear several calls at the same
    // time.
    const Response response = handler_(*request);
    sendAll(connection, serialize(response, request->method == "HEAD"));
    lan::shutdownSending(connection);
}

}  // namespace orvane::window
