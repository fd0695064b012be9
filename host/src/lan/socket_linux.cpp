// POSIX sockets (Linux). socket_windows.cpp gives the same operations over Winsock.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "lan/local_address.h"
#include "lan/socket.h"

namespace orvane::lan {

void Socket::reset() {
    if (fd_ >= 0) ::close(fd_);
    // Marking the handle empty makes a second reset, or the destructor after this one, do nothing.
    fd_ = kNoSocket;
}

std::string systemErrorText(int error) {
    char buffer[256] = {};
    // The GNU variant answers a pointer that may or may not be the buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return std::string(text) + " (os error " + std::to_string(error) + ")";
}

// Must be read right after the failed call, since a later call may overwrite errno.
int lastSocketError() { return errno; }

// On each failure the error code is copied into the result before the local socket closes, so
// closing cannot overwrite it. Port 0 lets the system choose a free port, which boundPort then
// tells.
Listening listenTcp(const std::string& ipv4, std::uint16_t port) {
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.valid()) return {Socket(), errno};
    // Lets a restarted server bind while connections of the previous run still linger in
    // TIME_WAIT. On Linux it does not let two listeners share the port.
    const int reuse = 1;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    // Takes dotted decimal only: a name such as "localhost" is not looked up and gives EINVAL.
    if (::inet_pton(AF_INET, ipv4.c_str(), &endpoint.sin_addr) != 1) return {Socket(), EINVAL};
    if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) != 0 ||
        ::listen(socket.fd(), SOMAXCONN) != 0) {
        return {Socket(), errno};
    }
    return {std::move(socket), 0};
}

// `error` is written only on failure; on success it keeps the caller's value.
std::optional<std::uint16_t> boundPort(const Socket& socket, int& error) {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        error = errno;
        return std::nullopt;
    }
    return ntohs(local.sin_port);
}

bool setNonBlocking(const Socket& socket, bool nonBlocking) {
    // The current flags are read first so that only O_NONBLOCK changes.
    const int flags = ::fcntl(socket.fd(), F_GETFL, 0);
    if (flags < 0) return false;
    const int wanted = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return ::fcntl(socket.fd(), F_SETFL, wanted) == 0;
}

AcceptStatus acceptConnection(const Socket& listener, Accepted& into) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // Both flags are set as the socket is created, so a program started by another thread at that
    // moment cannot inherit it.
    const int fd = ::accept4(listener.fd(), reinterpret_cast<sockaddr*>(&address), &length,
                             SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
        // The listener stays usable after these: nobody waits, a signal interrupted the call, or
        // the peer gave up before it was accepted. Other errors, such as running out of
        // descriptors, answer Failed.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) {
            return AcceptStatus::NoneWaiting;
        }
        return AcceptStatus::Failed;
    }
    into.socket = Socket(fd);
    into.peer.clear();
    if (address.ss_family == AF_INET) {
        into.peer =
            dottedDecimal(ntohl(reinterpret_cast<const sockaddr_in*>(&address)->sin_addr.s_addr));
    }
    return AcceptStatus::Accepted;
}

IoResult receiveSome(const Socket& socket, char* buffer, std::size_t capacity) {
    while (true) {
        // `capacity` must be above zero: reading zero bytes also returns 0 and would pass for a
        // closed peer.
        const ssize_t count = ::recv(socket.fd(), buffer, capacity, 0);
        if (count > 0) return {IoStatus::Done, static_cast<std::size_t>(count)};
        if (count == 0) return {IoStatus::Closed, 0};
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return {IoStatus::WouldBlock, 0};
        return {IoStatus::Failed, 0};
    }
}

IoResult sendPieces(const Socket& socket, const std::vector<std::string_view>& pieces) {
    // At most 64 pieces go out in one call. The caller advances by the bytes answered and calls
    // again: with pieces of 100 and 50 bytes and 120 sent, 30 bytes of the second remain.
    std::array<iovec, 64> vectors{};
    const std::size_t count = std::min(pieces.size(), vectors.size());
    for (std::size_t i = 0; i < count; ++i) {
        // iovec has no const form, but sendmsg only reads the bytes. They must stay alive until it
        // returns.
        vectors[i].iov_base = const_cast<char*>(pieces[i].data());
        vectors[i].iov_len = pieces[i].size();
    }
    msghdr message{};
    message.msg_iov = vectors.data();
    message.msg_iovlen = count;
    while (true) {
        // MSG_DONTWAIT keeps this call from blocking even on a blocking socket, and MSG_NOSIGNAL
        // turns a write to a closed connection into an error instead of a SIGPIPE.
        const ssize_t sent = ::sendmsg(socket.fd(), &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) return {IoStatus::Done, static_cast<std::size_t>(sent)};
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return {IoStatus::WouldBlock, 0};
        return {IoStatus::Failed, 0};
    }
}

bool waitWritable(const Socket& socket, std::chrono::milliseconds timeout) {
    // Answers false on time-out, on an interruption and on failure alike. A negative time-out
    // would wait without limit.
    pollfd entry{socket.fd(), POLLOUT, 0};
    return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0 &&
           (entry.revents & POLLOUT) != 0;
}

// Only the sending direction ends: the peer's remaining bytes can still be read, and the
// descriptor still has to be closed.
void shutdownSending(const Socket& socket) { ::shutdown(socket.fd(), SHUT_WR); }

int pollSockets(std::vector<PollEntry>& entries, std::chrono::milliseconds timeout) {
    // polled[i] stands for entries[i], which is how the answers find their way back. An entry left
    // at kNoSocket is ignored by poll, because negative descriptors are skipped.
    std::vector<pollfd> polled(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const short events = static_cast<short>((entries[i].wantRead ? POLLIN : 0) |
                                                (entries[i].wantWrite ? POLLOUT : 0));
        polled[i] = {entries[i].socket, events, 0};
    }
    const int ready = ::poll(polled.data(), polled.size(), static_cast<int>(timeout.count()));
    // An interruption counts as a time-out. This return comes before the flags are filled, so they
    // keep their earlier values; the answer tells whether to read them.
    if (ready < 0) return errno == EINTR ? 0 : -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const short got = polled[i].revents;
        entries[i].failed = (got & (POLLERR | POLLNVAL)) != 0;
        // A hang-up is seen by reading (it answers the end of the stream).
        entries[i].readable = (got & (POLLIN | POLLHUP)) != 0;
        entries[i].writable = (got & POLLOUT) != 0;
    }
    return ready;
}

// Both ends are non-blocking: notify must not wait on a full pipe, and drain must stop on an empty
// one. If the pipe cannot be made, both ends stay kNoSocket and valid() answers false.
Waker::Waker() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_NONBLOCK | O_CLOEXEC) == 0) {
        readEnd_ = ends[0];
        writeEnd_ = ends[1];
    }
}

Waker::~Waker() {
    if (readEnd_ >= 0) ::close(readEnd_);
    if (writeEnd_ >= 0) ::close(writeEnd_);
}

bool Waker::valid() const { return readEnd_ >= 0; }

SocketHandle Waker::socket() const { return readEnd_; }

void Waker::notify() {
    // The value carries no meaning; only the arrival of a byte makes the read end ready.
    const char byte = 1;
    // A full pipe already holds a pending wake-up.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd_, &byte, 1);
}

// Empties the pipe, so several notify calls made before it count as one wake-up. Without it the
// read end would stay ready and each later poll would return at once.
void Waker::drain() {
    std::array<char, 256> sink{};
    while (::read(readEnd_, sink.data(), sink.size()) > 0) {
    }
}

std::optional<std::uint32_t> parseIpv4(const std::string& text) {
    in_addr parsed{};
    if (::inet_pton(AF_INET, text.c_str(), &parsed) != 1) return std::nullopt;
    return ntohl(parsed.s_addr);
}

std::optional<std::uint32_t> localAddressToward(std::uint32_t address, std::uint16_t port) {
    Socket probe(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!probe.valid()) return std::nullopt;
    sockaddr_in any{};
    // The probe starts on the wildcard address. Connecting it makes the system choose a route and
    // put that route's local address in its place, which getsockname then reads.
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(probe.fd(), reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        return std::nullopt;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(address);
    if (::connect(probe.fd(), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        return std::nullopt;
    }
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (::getsockname(probe.fd(), reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        local.ss_family != AF_INET) {
        return std::nullopt;
    }
    return ntohl(reinterpret_cast<const sockaddr_in*>(&local)->sin_addr.s_addr);
}

std::size_t raiseOpenSocketLimit(std::size_t wanted) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        // Only the soft limit moves, never beyond the hard one: soft 1024, hard 4096 and wanted
        // 8192 give 4096. The limit is read again afterwards, so the answer holds whether or not
        // the change was accepted.
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY
                             ? static_cast<rlim_t>(wanted)
                             : std::min(static_cast<rlim_t>(wanted), limit.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY) return wanted;
    return static_cast<std::size_t>(limit.rlim_cur);
}

}  // namespace orvane::lan
