// Winsock sockets (Windows): the operations of socket.h with WSAPoll for the waits and a
// loopback connection for the waker. Sockets are never inherited by the programs the host
// starts, and a listening port is held exclusively.
#include <winsock2.h>
// ws2tcpip.h needs the types of winsock2.h first.
#include <ws2tcpip.h>

#include <array>
#include <climits>
#include <mutex>

#include "lan/local_address.h"
#include "lan/socket.h"
#include "platform/windows_text.h"

namespace orvane::lan {
namespace {

// Winsock is started once for the whole process, before its first socket.
bool winsockReady() {
    // A local static is initialized once even when several threads arrive together. A failed start
    // is remembered too and not tried again.
    static const bool ready = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return ready;
}

// The handle is made non-inheritable at creation, leaving no moment in which a child process could
// receive it. INVALID_SOCKET has the same value as kNoSocket, so a failure wrapped in a Socket is
// simply not valid.
SOCKET newSocket(int type, int protocol) {
    if (!winsockReady()) return INVALID_SOCKET;
    return WSASocketW(AF_INET, type, protocol, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
}

// For sockets that come from accept, which has no flag to make them non-inheritable.
void keepFromChildren(SOCKET socket) {
    SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
}

bool setNonBlockingMode(SOCKET socket, bool nonBlocking) {
    u_long mode = nonBlocking ? 1 : 0;
    return ioctlsocket(socket, FIONBIO, &mode) == 0;
}

// Winsock takes lengths as int. A larger buffer is only partly offered, which gives a shorter read
// and not a negative length.
int cappedLength(std::size_t length) {
    return static_cast<int>(std::min<std::size_t>(length, INT_MAX));
}

}  // namespace

void Socket::reset() {
    // SOCKET is unsigned, so the empty handle is found by comparison and not by its sign.
    if (fd_ != kNoSocket) ::closesocket(static_cast<SOCKET>(fd_));
    fd_ = kNoSocket;
}

std::string systemErrorText(int error) {
    return platform::windowsErrorText(static_cast<unsigned long>(error)) + " (os error " +
           std::to_string(error) + ")";
}

// Winsock keeps its own code for each thread, apart from errno. Another Winsock call may change
// it, so read it right after the failure.
int lastSocketError() { return WSAGetLastError(); }

Listening listenTcp(const std::string& ipv4, std::uint16_t port) {
    // newSocket also starts Winsock, which inet_pton and the calls below depend on.
    Socket socket(newSocket(SOCK_STREAM, IPPROTO_TCP));
    if (!socket.valid()) return {Socket(), WSAGetLastError()};
    // No other program may bind the same port beside this one (SO_REUSEADDR would let it).
    const BOOL exclusive = TRUE;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
                 reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    if (::inet_pton(AF_INET, ipv4.c_str(), &endpoint.sin_addr) != 1) {
        return {Socket(), WSAEINVAL};
    }
    if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) != 0 ||
        ::listen(socket.fd(), SOMAXCONN) != 0) {
        // The code is read before the local socket is destroyed, since closesocket could change
        // it.
        return {Socket(), WSAGetLastError()};
    }
    return {std::move(socket), 0};
}

// The port arrives in network byte order and is answered in host order. `error` is written only on
// failure.
std::optional<std::uint16_t> boundPort(const Socket& socket, int& error) {
    sockaddr_in local{};
    int length = sizeof local;
    if (::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        error = WSAGetLastError();
        return std::nullopt;
    }
    return ntohs(local.sin_port);
}

bool setNonBlocking(const Socket& socket, bool nonBlocking) {
    return setNonBlockingMode(socket.fd(), nonBlocking);
}

AcceptStatus acceptConnection(const Socket& listener, Accepted& into) {
    sockaddr_storage address{};
    int length = sizeof address;
    const SOCKET accepted = ::accept(listener.fd(), reinterpret_cast<sockaddr*>(&address), &length);
    if (accepted == INVALID_SOCKET) {
        const int error = WSAGetLastError();
        // A peer that reset its connection before it was accepted shows up as WSAECONNRESET. The
        // listener still works, so this counts as nobody waiting.
        if (error == WSAEWOULDBLOCK || error == WSAEINTR || error == WSAECONNRESET) {
            return AcceptStatus::NoneWaiting;
        }
        return AcceptStatus::Failed;
    }
    into.socket = Socket(accepted);
    // accept takes no flags on Windows, so inheritance and blocking mode are set one after the
    // other on the new socket.
    keepFromChildren(accepted);
    setNonBlockingMode(accepted, true);
    into.peer.clear();
    if (address.ss_family == AF_INET) {
        into.peer =
            dottedDecimal(ntohl(reinterpret_cast<const sockaddr_in*>(&address)->sin_addr.s_addr));
    }
    return AcceptStatus::Accepted;
}

IoResult receiveSome(const Socket& socket, char* buffer, std::size_t capacity) {
    // As a stream read, 0 means the peer has finished sending, so `capacity` must be above zero
    // for the answer to be unambiguous.
    const int count = ::recv(socket.fd(), buffer, cappedLength(capacity), 0);
    if (count > 0) return {IoStatus::Done, static_cast<std::size_t>(count)};
    if (count == 0) return {IoStatus::Closed, 0};
    const int error = WSAGetLastError();
    // An interrupted call is not repeated here; it answers WouldBlock, and the caller tries again
    // when the socket is next ready.
    if (error == WSAEWOULDBLOCK || error == WSAEINTR) return {IoStatus::WouldBlock, 0};
    return {IoStatus::Failed, 0};
}

IoResult sendPieces(const Socket& socket, const std::vector<std::string_view>& pieces) {
    // At most 64 pieces are offered in one call. The answer may end inside a piece, and the caller
    // continues from that byte: 120 sent out of pieces of 100 and 50 leaves the last 30.
    std::array<WSABUF, 64> buffers{};
    const std::size_t count = std::min(pieces.size(), buffers.size());
    for (std::size_t i = 0; i < count; ++i) {
        buffers[i].buf = const_cast<char*>(pieces[i].data());
        buffers[i].len = static_cast<ULONG>(std::min<std::size_t>(pieces[i].size(), ULONG_MAX));
    }
    DWORD sent = 0;
    // Without an overlapped structure the call finishes before it returns, so `sent` is final and
    // the local array of buffers may go out of scope.
    if (::WSASend(socket.fd(), buffers.data(), static_cast<DWORD>(count), &sent, 0, nullptr,
                  nullptr) == 0) {
        return {IoStatus::Done, sent};
    }
    const int error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK || error == WSAEINTR) return {IoStatus::WouldBlock, 0};
    return {IoStatus::Failed, 0};
}

bool waitWritable(const Socket& socket, std::chrono::milliseconds timeout) {
    // Time-out and failure both answer false, as does an entry that reports only an error or a
    // hang-up.
    WSAPOLLFD entry{static_cast<SOCKET>(socket.fd()), POLLWRNORM, 0};
    return ::WSAPoll(&entry, 1, static_cast<INT>(timeout.count())) > 0 &&
           (entry.revents & POLLWRNORM) != 0;
}

void shutdownSending(const Socket& socket) { ::shutdown(socket.fd(), SD_SEND); }

int pollSockets(std::vector<PollEntry>& entries, std::chrono::milliseconds timeout) {
    // WSAPoll refuses an empty list at once, where poll would wait. Sleeping keeps a loop with
    // nothing to watch from spinning.
    if (entries.empty()) {
        ::Sleep(static_cast<DWORD>(timeout.count()));
        return 0;
    }
    // polled[i] stands for entries[i]; the loop after the wait relies on the same order to copy
    // the answers back.
    std::vector<WSAPOLLFD> polled(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Errors and hang-ups are reported without being asked for, so only reading and writing
        // are requested.
        const SHORT events = static_cast<SHORT>((entries[i].wantRead ? POLLRDNORM : 0) |
                                                (entries[i].wantWrite ? POLLWRNORM : 0));
        polled[i] = {static_cast<SOCKET>(entries[i].socket), events, 0};
    }
    const int ready = ::WSAPoll(polled.data(), static_cast<ULONG>(polled.size()),
                                static_cast<INT>(timeout.count()));
    // An interruption is answered like a time-out, before the entries' flags are touched.
    if (ready < 0) return WSAGetLastError() == WSAEINTR ? 0 : -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SHORT got = polled[i].revents;
        entries[i].failed = (got & (POLLERR | POLLNVAL)) != 0;
        // A hang-up is seen by reading (it answers the end of the stream).
        entries[i].readable = (got & (POLLRDNORM | POLLHUP)) != 0;
        entries[i].writable = (got & POLLWRNORM) != 0;
    }
    return ready;
}

// Windows has no pipe that WSAPoll can watch: the waker is a TCP connection to itself on the
// loopback address. The accepted end is checked to be the one this object connected, so that
// no other local program can slip in between.
Waker::Waker() {
    // Port 0 takes a free port from the system, and the loopback address keeps other machines from
    // connecting to it.
    Listening listening = listenTcp("127.0.0.1", 0);
    if (!listening.socket.valid()) return;
    int error = 0;
    const auto port = boundPort(listening.socket, error);
    if (!port) return;
    Socket writer(newSocket(SOCK_STREAM, IPPROTO_TCP));
    if (!writer.valid()) return;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(*port);
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // One thread can connect and then accept, because the system completes the connection in the
    // listener's queue. The socket is still blocking, so the call returns with the outcome known.
    if (::connect(writer.fd(), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        return;
    }
    sockaddr_in writer_address{};
    int writer_length = sizeof writer_address;
    // The writer's own address and port are what accept reports as its peer, so they identify the
    // right connection.
    if (::getsockname(writer.fd(), reinterpret_cast<sockaddr*>(&writer_address), &writer_length) !=
        0) {
        return;
    }
    // Each foreign connection uses up one attempt and is closed as `reader` goes out of scope.
    // After eight of them the constructor ends with both handles empty, and valid() answers false.
    for (int attempt = 0; attempt < 8; ++attempt) {
        sockaddr_in peer{};
        int peer_length = sizeof peer;
        Socket reader(
            ::accept(listening.socket.fd(), reinterpret_cast<sockaddr*>(&peer), &peer_length));
        if (!reader.valid()) return;
        if (peer.sin_port != writer_address.sin_port ||
            peer.sin_addr.s_addr != writer_address.sin_addr.s_addr) {
            continue;  // someone else's connection: dropped
        }
        keepFromChildren(reader.fd());
        // Without this a one-byte wake-up could be held back until the previous one is
        // acknowledged.
        const BOOL no_delay = TRUE;
        ::setsockopt(writer.fd(), IPPROTO_TCP, TCP_NODELAY,
                     reinterpret_cast<const char*>(&no_delay), sizeof no_delay);
        // The switch comes only now, because connect and accept above had to wait. From here on
        // notify must not block and drain must stop when nothing is left.
        if (!setNonBlockingMode(reader.fd(), true) || !setNonBlockingMode(writer.fd(), true)) {
            return;
        }
        // The handles are released only after every step succeeded. On the earlier returns the
        // Socket objects close what was opened; the listener closes at the end in either case.
        readEnd_ = reader.release();
        writeEnd_ = writer.release();
        return;
    }
}

Waker::~Waker() {
    if (readEnd_ != kNoSocket) ::closesocket(static_cast<SOCKET>(readEnd_));
    if (writeEnd_ != kNoSocket) ::closesocket(static_cast<SOCKET>(writeEnd_));
}

bool Waker::valid() const { return readEnd_ != kNoSocket && writeEnd_ != kNoSocket; }

SocketHandle Waker::socket() const { return readEnd_; }

void Waker::notify() {
    const char byte = 1;
    // A full buffer already holds a pending wake-up.
    ::send(static_cast<SOCKET>(writeEnd_), &byte, 1, 0);
}

// Reads until nothing is left, when the non-blocking recv answers an error. Wake-ups sent before
// that merge into one; unread bytes would keep the socket ready for polling.
void Waker::drain() {
    std::array<char, 256> sink{};
    while (::recv(static_cast<SOCKET>(readEnd_), sink.data(), static_cast<int>(sink.size()), 0) >
           0) {
    }
}

std::optional<std::uint32_t> parseIpv4(const std::string& text) {
    in_addr parsed{};
    // Winsock's inet_pton needs the library started, and this may run before any socket exists.
    if (!winsockReady() || ::inet_pton(AF_INET, text.c_str(), &parsed) != 1) return std::nullopt;
    return ntohl(parsed.s_addr);
}

std::optional<std::uint32_t> localAddressToward(std::uint32_t address, std::uint16_t port) {
    Socket probe(newSocket(SOCK_DGRAM, IPPROTO_UDP));
    if (!probe.valid()) return std::nullopt;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    // The wildcard address is only a start: connecting replaces it with the local address of the
    // chosen route, which getsockname reads below.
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
    int length = sizeof local;
    if (::getsockname(probe.fd(), reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        local.ss_family != AF_INET) {
        return std::nullopt;
    }
    return ntohl(reinterpret_cast<const sockaddr_in*>(&local)->sin_addr.s_addr);
}

// Windows sets no per-process limit of sockets to raise.
std::size_t raiseOpenSocketLimit(std::size_t wanted) { return wanted; }

}  // namespace orvane::lan
