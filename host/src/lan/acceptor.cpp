#include "lan/acceptor.h"

#include <array>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "lan/body_budget.h"
#include "lan/change_wait.h"
#include "lan/handler_pool.h"
#include "lan/outgoing.h"
#include "lan/request_gate.h"

namespace orvane::lan {
namespace {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;
// A finished line or a passed deadline does not wake the poll, so this is also about how late the
// loop may notice one.
constexpr auto kPollInterval = std::chrono::milliseconds(30);
constexpr auto kAcceptErrorPause = std::chrono::milliseconds(60);
// Reads per connection and turn, so that one fast sender does not starve the others.
constexpr int kReadsPerTurn = 16;
// Bounds one burst of newcomers, so that connections already open get their turn.
constexpr int kAcceptsPerTurn = 64;
// Descriptors kept free for the rest of the process.
constexpr std::size_t kReservedDescriptors = 256;

enum class Phase {
    Reading,    // the request is arriving
    Waiting,    // complete, held until the server's revision changes
    Handling,   // a pool thread builds the answer
    Writing,    // the answer is leaving
    Lingering,  // answered; dropping what the client still sends
};

// A connection's socket, shared with the thread that answers it. That thread may finish the
// connection itself (answer sent whole, socket closed) and says so through `finished`; the
// loop then only forgets it.
struct Line {
    explicit Line(Socket accepted) : socket(std::move(accepted)) {}
    Socket socket;
    std::atomic<bool> finished{false};
};

struct Connection {
    std::shared_ptr<Line> line;
    std::string peer;
    Phase phase = Phase::Reading;
    RequestReader reader;
    std::shared_ptr<BodyBudget::Reservation> reservation;
    BodyPart bodyPart = BodyPart::Included;
    // The client may still be sending what the server did not read: keep reading (and
    // dropping) it for a while after the answer, so that closing does not reset the
    // connection before the client has read the answer.
    bool lingerAfter = false;
    bool bodyClockStarted = false;
    TimePoint lastProgress;
    TimePoint deadline;
    Outgoing outgoing;
    std::size_t lingered = 0;
    // While Waiting: the request, and the revision its client holds.
    std::shared_ptr<HttpRequest> held;
    std::uint64_t awaited = 0;
};

// Answers that their pool thread could not finish, handed back to the connection loop.
struct Built {
    std::uint64_t id = 0;
    Outgoing outgoing;
    bool failed = false;
};

// Carries answers from the pool threads, which push, to the loop thread, which takes them all at
// once.
class BuiltAnswers {
  public:
    void push(Built built) {
        bool wasEmpty = false;
        {
            std::lock_guard guard(mutex_);
            wasEmpty = items_.empty();
            items_.push_back(std::move(built));
        }
        // The loop takes every waiting answer at each wake-up: one wake-up is enough.
        if (wasEmpty) waker_.notify();
    }
    std::vector<Built> takeAll() {
        std::lock_guard guard(mutex_);
        // Leaves the vector empty, so the next push signals the waker again.
        return std::exchange(items_, {});
    }
    Waker& waker() { return waker_; }

  private:
    std::mutex mutex_;
    std::vector<Built> items_;
    Waker waker_;
};

// Sends while the client takes the bytes at once: an answer leaves whole from the thread that
// built it, unless the client does not keep up (no room within a few milliseconds) or it
// takes long; the rest is then left to the connection loop, so that no thread waits for a
// slow reader.
SendProgress sendWhileTaken(const Socket& socket, Outgoing& outgoing) {
    constexpr auto kRoomWait = std::chrono::milliseconds(5);
    constexpr auto kThreadTime = std::chrono::milliseconds(50);
    const TimePoint handOver = SteadyClock::now() + kThreadTime;
    while (true) {
        std::size_t sent = 0;
        const SendProgress progress = sendPending(socket, outgoing, sent);
        // Done and Failed end the attempt at once; only a full send buffer is worth waiting for.
        if (progress != SendProgress::Blocked) return progress;
        if (SteadyClock::now() >= handOver || !waitWritable(socket, kRoomWait)) return progress;
    }
}

// Reads and drops what the client sent beyond its request, without waiting, before closing.
void dropWaitingInput(const Socket& socket) {
    std::array<char, kReadChunkSize> sink{};
    // The fixed number of reads keeps a client that never stops sending from holding the thread.
    for (int i = 0; i < kReadsPerTurn; ++i) {
        if (receiveSome(socket, sink.data(), sink.size()).status != IoStatus::Done) return;
    }
}

// Time allowed for a transfer: the grace plus the time the bytes take at the slowest accepted
// rate. With a minimum rate of 50,000 bytes per second, 1,000,000 bytes get 20,000 ms on top of
// the grace. A rate of zero counts as 1, which avoids a division by zero.
std::chrono::milliseconds transferTime(const AcceptorLimits& limits, std::size_t bytes) {
    const std::size_t rate = std::max<std::size_t>(limits.minimumRate, 1);
    return limits.transferGrace + std::chrono::milliseconds(bytes * 1000 / rate);
}

class ConnectionLoop {
  public:
    ConnectionLoop(std::shared_ptr<ServerContext> context, Socket listener, AcceptorLimits limits)
        : context_(std::move(context)),
          listener_(std::move(listener)),
          limits_(limits),
          pool_(HandlerPool::create(limits.maxHandlerThreads, limits.maxQueuedRequests)),
          budget_(BodyBudget::create(limits.bodyBudget)),
          built_(std::make_shared<BuiltAnswers>()) {
        const std::size_t wanted = limits.maxConnections + kReservedDescriptors;
        const std::size_t available = raiseOpenSocketLimit(wanted);
        // The reserve is subtracted only when more than twice its size is available; otherwise
        // half goes to connections. With 1000 wanted, 1256 available descriptors give 1000
        // connections, 600 give 344 and 400 give 200.
        capacity_ = std::min(limits.maxConnections, available > 2 * kReservedDescriptors
                                                        ? available - kReservedDescriptors
                                                        : available / 2);
    }

    void run();

  private:
    void acceptWaiting(TimePoint now);
    bool makeRoom();
    void receive(std::uint64_t id, Connection& connection, TimePoint now);
    void decideBody(std::uint64_t id, Connection& connection, TimePoint now);
    void dispatch(std::uint64_t id, Connection& connection, TimePoint now);
    bool handOver(std::uint64_t id, Connection& connection,
                  const std::shared_ptr<HttpRequest>& request);
    void startWriting(Connection& connection, Outgoing outgoing, TimePoint now);
    void send(std::uint64_t id, Connection& connection, TimePoint now);
    void linger(std::uint64_t id, Connection& connection);
    void enforceTimes(TimePoint now);
    void close(std::uint64_t id) { closing_.push_back(id); }
    void closePending();

    std::shared_ptr<ServerContext> context_;
    Socket listener_;
    AcceptorLimits limits_;
    std::size_t capacity_ = 0;
    std::shared_ptr<HandlerPool> pool_;
    std::shared_ptr<BodyBudget> budget_;
    std::shared_ptr<BuiltAnswers> built_;
    std::unordered_map<std::uint64_t, Connection> connections_;
    // Open connections per peer address, raised on accept and lowered in closePending; an entry
    // reaching zero is removed, so the map does not grow with every address ever seen.
    std::unordered_map<std::string, std::size_t> perAddress_;
    std::vector<std::uint64_t> closing_;
    // Ids are not reused, unlike socket descriptors, so one kept in a pool task or in the closing
    // list cannot point to a later connection.
    std::uint64_t nextId_ = 1;
};

void ConnectionLoop::run() {
    std::vector<PollEntry> entries;
    std::vector<std::uint64_t> polledIds;
    while (context_->running.load()) {
        entries.clear();
        polledIds.clear();
        entries.push_back({listener_.fd(), true, false});
        entries.push_back({built_->waker().socket(), true, false});
        for (const auto& [id, connection] : connections_) {
            if (connection.phase == Phase::Handling) continue;
            const bool writing = connection.phase == Phase::Writing;
            entries.push_back({connection.line->socket.fd(), !writing, writing});
            polledIds.push_back(id);
        }
        if (pollSockets(entries, kPollInterval) < 0) std::this_thread::sleep_for(kAcceptErrorPause);
        const TimePoint now = SteadyClock::now();

        if (entries[1].readable) built_->waker().drain();
        for (Built& built : built_->takeAll()) {
            const auto found = connections_.find(built.id);
            if (found == connections_.end()) continue;
            if (built.failed) {
                close(built.id);
                continue;
            }
            startWriting(found->second, std::move(built.outgoing), now);
            if (found->second.outgoing.done()) send(built.id, found->second, now);
        }
        for (std::size_t i = 0; i < polledIds.size(); ++i) {
            const PollEntry& entry = entries[i + 2];
            const auto found = connections_.find(polledIds[i]);
            if (found == connections_.end()) continue;
            Connection& connection = found->second;
            if (entry.failed) {
                close(found->first);
            } else if (connection.phase == Phase::Reading && entry.readable) {
                receive(found->first, connection, now);
            } else if (connection.phase == Phase::Writing && entry.writable) {
                send(found->first, connection, now);
            } else if ((connection.phase == Phase::Lingering ||
                        connection.phase == Phase::Waiting) &&
                       entry.readable) {
                // Answered, or held for a new revision: what the client still sends is dropped,
                // and its leaving closes the connection.
                linger(found->first, connection);
            }
        }
        enforceTimes(now);
        closePending();
        if (entries[0].readable) acceptWaiting(now);
    }
    pool_->close();
}

void ConnectionLoop::acceptWaiting(TimePoint now) {
    for (int i = 0; i < kAcceptsPerTurn; ++i) {
        Accepted accepted;
        const AcceptStatus status = acceptConnection(listener_, accepted);
        if (status == AcceptStatus::NoneWaiting) return;
        if (status == AcceptStatus::Failed) {
            // A lasting failure, such as having no free descriptor, can leave the listener
            // readable; without the pause the loop would spin.
            std::this_thread::sleep_for(kAcceptErrorPause);
            return;
        }
        // Beyond its share an address is refused; a full table makes room for newcomers.
        const auto held = perAddress_.find(accepted.peer);
        if (held != perAddress_.end() && held->second >= limits_.maxConnectionsPerAddress) {
            continue;
        }
        // Comes after the share check, so an address at its limit cannot push out other
        // connections. When every connection is being handled, no room can be made and the
        // newcomer is refused.
        if (connections_.size() >= capacity_ && !makeRoom()) continue;
        // Counted before the address is moved into the connection below.
        ++perAddress_[accepted.peer];
        Connection connection;
        connection.line = std::make_shared<Line>(std::move(accepted.socket));
        connection.peer = std::move(accepted.peer);
        connection.lastProgress = now;
        // Fixed at accept, so sending the head byte by byte does not extend it.
        connection.deadline = now + limits_.headDeadline;
        connections_.emplace(nextId_++, std::move(connection));
    }
}

// Closes the connection idle for the longest: one already answered first, then one whose
// request is still arriving, then one whose answer is leaving; never one being handled.
bool ConnectionLoop::makeRoom() {
    const auto rank = [](Phase phase) {
        switch (phase) {
            case Phase::Lingering:
            case Phase::Waiting:
                return 0;
            case Phase::Reading:
                return 1;
            case Phase::Writing:
                return 2;
            case Phase::Handling:
                break;
        }
        return 3;
    };
    auto chosen = connections_.end();
    for (auto it = connections_.begin(); it != connections_.end(); ++it) {
        if (it->second.phase == Phase::Handling) continue;
        if (chosen == connections_.end() ||
            std::pair(rank(it->second.phase), it->second.lastProgress) <
                std::pair(rank(chosen->second.phase), chosen->second.lastProgress)) {
            chosen = it;
        }
    }
    if (chosen == connections_.end()) return false;
    close(chosen->first);
    closePending();
    return true;
}

// Feeds what has arrived to the request reader and acts on its progress after each chunk, until
// the socket is empty, the phase changes or the turn's reads are used up.
void ConnectionLoop::receive(std::uint64_t id, Connection& connection, TimePoint now) {
    std::array<char, kReadChunkSize> chunk{};
    for (int i = 0; i < kReadsPerTurn; ++i) {
        const IoResult result = receiveSome(connection.line->socket, chunk.data(), chunk.size());
        if (result.status == IoStatus::WouldBlock) return;
        if (result.status == IoStatus::Failed) {
            close(id);
            return;
        }
        if (result.status == IoStatus::Closed) {
            // The end of input goes to the reader too, as it may settle the state of the request.
            connection.reader.finish();
        } else {
            connection.lastProgress = now;
            connection.reader.feed(std::string_view(chunk.data(), result.bytes));
        }
        switch (connection.reader.progress()) {
            case RequestReader::Progress::HeadReady:
                decideBody(id, connection, now);
                // The body decision may have answered or dispatched the request already; from then
                // on this function must not read the socket.
                if (connection.phase != Phase::Reading) return;
                break;
            case RequestReader::Progress::Complete:
                dispatch(id, connection, now);
                return;
            case RequestReader::Progress::Refused:
                close(id);
                return;
            case RequestReader::Progress::NeedMore:
                break;
        }
        if (!connection.bodyClockStarted && connection.reader.bodyStarted()) {
            // The body has its own deadline, in proportion to its length, from its first byte.
            connection.bodyClockStarted = true;
            connection.deadline =
                now + transferTime(limits_, connection.reader.request().contentLength);
        }
        if (result.status == IoStatus::Closed) return;
    }
}

// Runs when the head is complete and lets the gate decide from it alone whether to answer at once,
// hand over the request without its body, or reserve budget and read the body up to a limit.
void ConnectionLoop::decideBody(std::uint64_t id, Connection& connection, TimePoint now) {
    const HttpRequest& head = connection.reader.request();
    // An answer to HEAD carries the headers but no body.
    connection.bodyPart = head.method == "HEAD" ? BodyPart::Omitted : BodyPart::Included;
    const std::uint64_t nowMs = context_->services.now();
    GateDecision decision = gateRequest(head, *budget_, [&](std::string_view token) {
        return context_->tokens.mayBeValid(token, nowMs);
    });
    switch (decision.action) {
        case GateDecision::Action::Answer:
            // Must be set before send, which reads it to choose between closing and lingering.
            connection.lingerAfter = connection.reader.inputLeft();
            startWriting(connection, Outgoing(std::move(decision.answer), connection.bodyPart),
                         now);
            send(id, connection, now);
            return;
        case GateDecision::Action::SkipBody:
            connection.reader.skipBody();
            dispatch(id, connection, now);
            return;
        case GateDecision::Action::ReadBody:
            connection.reservation = std::move(decision.reservation);
            // The body may have arrived in the same chunk as the head; it is then complete
            // already, and no further socket event need follow.
            if (connection.reader.readBody(decision.bodyLimit) ==
                RequestReader::Progress::Complete) {
                dispatch(id, connection, now);
            } else if (!connection.reader.bodyStarted()) {
                // Until its first byte, the body waits no longer than the idle time.
                connection.deadline = now + limits_.ioTimeout;
            }
            return;
    }
}

void ConnectionLoop::dispatch(std::uint64_t id, Connection& connection, TimePoint now) {
    connection.lingerAfter = connection.reader.inputLeft();
    auto request = std::make_shared<HttpRequest>(connection.reader.take());
    const auto awaited = awaitedRevision(*request);
    if (awaited && *awaited == context_->revision.load()) {
        // Held without a thread; enforceTimes answers it once the revision moves on.
        connection.phase = Phase::Waiting;
        connection.held = std::move(request);
        connection.awaited = *awaited;
        connection.reservation.reset();
        connection.lastProgress = now;
        connection.deadline = now + limits_.changeWait;
        return;
    }
    if (!handOver(id, connection, request)) {
        startWriting(connection, Outgoing(unavailableAnswer(), connection.bodyPart), now);
        send(id, connection, now);
    }
}

// Gives a complete request to a pool thread; false (and nothing changed) when the pool is full.
bool ConnectionLoop::handOver(std::uint64_t id, Connection& connection,
                              const std::shared_ptr<HttpRequest>& request) {
    const bool accepted = pool_->submit(
        [context = context_, line = connection.line, request,
         reservation = std::move(connection.reservation), peer = connection.peer, id,
         built = built_, bodyPart = connection.bodyPart, linger = connection.lingerAfter] {
            Outgoing outgoing(answerRequest(*context, *request, peer), bodyPart);
            request->body = std::string();
            const SendProgress progress = sendWhileTaken(line->socket, outgoing);
            if (progress == SendProgress::Done && !linger) {
                // Sent whole, nothing left to read: this thread ends the connection.
                shutdownSending(line->socket);
                dropWaitingInput(line->socket);
                line->socket.reset();
                line->finished.store(true);
                return;
            }
            built->push({id, std::move(outgoing), progress == SendProgress::Failed});
        });
    if (!accepted) return false;
    connection.phase = Phase::Handling;
    connection.reservation.reset();
    connection.held.reset();
    return true;
}

// Starts the writing phase with a deadline based on the bytes still unsent, so an answer partly
// sent by the pool thread gets time only for its remainder.
void ConnectionLoop::startWriting(Connection& connection, Outgoing outgoing, TimePoint now) {
    connection.phase = Phase::Writing;
    connection.outgoing = std::move(outgoing);
    connection.lastProgress = now;
    connection.deadline = now + transferTime(limits_, connection.outgoing.remainingBytes());
}

void ConnectionLoop::send(std::uint64_t id, Connection& connection, TimePoint now) {
    std::size_t sent = 0;
    const SendProgress progress = sendPending(connection.line->socket, connection.outgoing, sent);
    // Only bytes really taken count as progress, so a client that stops reading runs into the idle
    // limit. A blocked send changes nothing else and waits for the next writable event.
    if (sent > 0) connection.lastProgress = now;
    if (progress == SendProgress::Failed) {
        close(id);
    } else if (progress == SendProgress::Done) {
        // Tell the client the answer is complete.
        shutdownSending(connection.line->socket);
        if (!connection.lingerAfter) {
            dropWaitingInput(connection.line->socket);
            close(id);
            return;
        }
        connection.phase = Phase::Lingering;
        // Frees the answer, which is no longer needed while lingering.
        connection.outgoing = Outgoing();
        connection.lastProgress = now;
        connection.deadline = now + limits_.lingerTime;
    }
}

void ConnectionLoop::linger(std::uint64_t id, Connection& connection) {
    std::array<char, kReadChunkSize> sink{};
    for (int i = 0; i < kReadsPerTurn; ++i) {
        const IoResult result = receiveSome(connection.line->socket, sink.data(), sink.size());
        if (result.status == IoStatus::WouldBlock) return;
        // The client closing its side is the usual end; a read error ends the lingering as well.
        if (result.status != IoStatus::Done) {
            close(id);
            return;
        }
        // The total runs over the whole phase, not one turn. lastProgress is left alone, so data
        // still arriving does not prolong the lingering.
        connection.lingered += result.bytes;
        if (connection.lingered > limits_.lingerBytes) {
            close(id);
            return;
        }
    }
}

void ConnectionLoop::enforceTimes(TimePoint now) {
    const std::uint64_t revision = context_->revision.load();
    for (auto& [id, connection] : connections_) {
        if (connection.phase == Phase::Handling) {
            if (connection.line->finished.load()) close(id);
            continue;
        }
        if (connection.phase == Phase::Waiting) {
            // Released when the revision moves on or the wait ends; a full pool takes it at a
            // later turn.
            if (revision != connection.awaited || now >= connection.deadline) {
                handOver(id, connection, connection.held);
            }
            continue;
        }
        const bool idle = now - connection.lastProgress >= limits_.ioTimeout;
        const bool late = now >= connection.deadline;
        if (!idle && !late) continue;
        if (connection.phase == Phase::Reading &&
            connection.reader.finish() == RequestReader::Progress::Complete) {
            // A body cut short is handled with what arrived.
            dispatch(id, connection, now);
        } else {
            close(id);
        }
    }
}

void ConnectionLoop::closePending() {
    for (const std::uint64_t id : closing_) {
        const auto found = connections_.find(id);
        // An id queued twice is gone at its second turn; without this check its address would be
        // counted down twice.
        if (found == connections_.end()) continue;
        const auto count = perAddress_.find(found->second.peer);
        if (count != perAddress_.end() && --count->second == 0) perAddress_.erase(count);
        // Comes after the count, which reads the peer from this entry. The line itself lasts until
        // its last owner releases it.
        connections_.erase(found);
    }
    closing_.clear();
}

}  // namespace

// Blocks the calling thread for as long as the server runs; the loop and its connection table live
// on this thread's stack frame.
void runAcceptor(std::shared_ptr<ServerContext> context, Socket listener, AcceptorLimits limits) {
    ConnectionLoop loop(std::move(context), std::move(listener), limits);
    loop.run();
}

}  // namespace orvane::lan
