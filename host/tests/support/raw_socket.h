/*
 * Wraps the socket calls whose types, flags and error reporting differ between POSIX and Winsock.
 * A test opens a socket with openTcpSocket, sets its options, binds or connects it to an address
 * from ipv4Endpoint, then moves bytes with sendSome, receiveSome or receiveNow. The handle is a
 * bare value without an owner, so the caller must pass it to closeRawSocket.
 */
#pragma once
// Plain client sockets for tests that play the other end of a connection, the same on Linux
// (POSIX) and Windows (Winsock).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#ifdef _WIN32
#include <winsock2.h>
// ws2tcpip.h and process.h need the types of winsock2.h first.
#include <process.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace orvane::testing {

#ifdef _WIN32
using RawSocket = SOCKET;
// SOCKET is unsigned, so a failed handle must be compared with this value and not tested for being
// below zero.
inline const RawSocket kNoRawSocket = INVALID_SOCKET;
#else
using RawSocket = int;
inline constexpr RawSocket kNoRawSocket = -1;
#endif

// Takes the address in host order, for example 0x7F000001 for the loopback address; port 0 lets
// the system pick a free port at bind.
inline sockaddr_in ipv4Endpoint(std::uint32_t host_order_address, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(host_order_address);
    return address;
}

inline RawSocket openTcpSocket() {
#ifdef _WIN32
    // Winsock must be started before the first socket call. The static initializer runs once, even
    // with several threads, and its result is kept: after a failed start each call returns
    // kNoRawSocket.
    static const bool ready = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!ready) return kNoRawSocket;
#endif
    return ::socket(AF_INET, SOCK_STREAM, 0);
}

inline void closeRawSocket(RawSocket socket) {
#ifdef _WIN32
    ::closesocket(socket);
#else
    ::close(socket);
#endif
}

inline void setSocketTimeouts(RawSocket socket, std::chrono::milliseconds receive,
                              std::chrono::milliseconds send) {
#ifdef _WIN32
    const DWORD receive_ms = static_cast<DWORD>(receive.count());
    const DWORD send_ms = static_cast<DWORD>(send.count());
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&receive_ms),
                 sizeof receive_ms);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&send_ms),
                 sizeof send_ms);
#else
    const auto asTimeval = [](std::chrono::milliseconds value) {
        // Splits into whole seconds and leftover microseconds: 1500 ms becomes 1 s and 500000 µs.
        return timeval{static_cast<time_t>(value.count() / 1000),
                       static_cast<suseconds_t>((value.count() % 1000) * 1000)};
    };
    const timeval receive_time = asTimeval(receive);
    const timeval send_time = asTimeval(send);
    // A zero timeval would mean no time limit, so zero or less leaves the socket's current setting
    // alone.
    if (receive.count() > 0) {
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &receive_time, sizeof receive_time);
    }
    if (send.count() > 0)
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &send_time, sizeof send_time);
#endif
}

inline void setReceiveBuffer(RawSocket socket, int bytes) {
    ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&bytes),
                 sizeof bytes);
}

inline bool bindRawSocket(RawSocket socket, const sockaddr_in& address) {
    return ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

inline bool connectRawSocket(RawSocket socket, const sockaddr_in& address) {
    return ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

inline std::uint16_t boundRawPort(RawSocket socket) {
    sockaddr_in address{};
#ifdef _WIN32
    int length = sizeof address;
#else
    socklen_t length = sizeof address;
#endif
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Bytes sent, 0 or less when the connection refuses them. Never raises a signal.
inline long sendSome(RawSocket socket, const char* bytes, std::size_t size) {
#ifdef _WIN32
    return ::send(socket, bytes, static_cast<int>(size), 0);
#else
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of SIGPIPE, which
    // would end the test process. The count may be below size.
    return static_cast<long>(::send(socket, bytes, size, MSG_NOSIGNAL));
#endif
}

// Waits for bytes (or the end); 0 when closed, less than 0 on failure or time-out.
inline long receiveSome(RawSocket socket, char* buffer, std::size_t capacity) {
#ifdef _WIN32
    return ::recv(socket, buffer, static_cast<int>(capacity), 0);
#else
    return static_cast<long>(::recv(socket, buffer, capacity, 0));
#endif
}

// Yes leaves the bytes queued for the next read.
enum class Peek { No, Yes };

// Reads what is there without waiting. `would_block` tells an empty but open connection.
inline long receiveNow(RawSocket socket, char* buffer, std::size_t capacity, bool& would_block,
                       Peek peek = Peek::No) {
#ifdef _WIN32
    // Winsock has no MSG_DONTWAIT, so the socket itself is made non-blocking for this one call and
    // set to blocking afterwards.
    u_long non_blocking = 1;
    ::ioctlsocket(socket, FIONBIO, &non_blocking);
    const long count =
        ::recv(socket, buffer, static_cast<int>(capacity), peek == Peek::Yes ? MSG_PEEK : 0);
    // Read before the second ioctlsocket, which could replace the error.
    would_block = count < 0 && WSAGetLastError() == WSAEWOULDBLOCK;
    non_blocking = 0;
    ::ioctlsocket(socket, FIONBIO, &non_blocking);
    return count;
#else
    const long count = static_cast<long>(
        ::recv(socket, buffer, capacity, MSG_DONTWAIT | (peek == Peek::Yes ? MSG_PEEK : 0)));
    // An interrupted call also counts as nothing there yet. A count of 0 leaves would_block false:
    // the other end has finished sending.
    would_block = count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    return count;
#endif
}

// Whether bytes (or the end) can be read within `timeout`.
inline bool waitReadable(RawSocket socket, std::chrono::milliseconds timeout) {
#ifdef _WIN32
    WSAPOLLFD entry{socket, POLLRDNORM, 0};
    return ::WSAPoll(&entry, 1, static_cast<INT>(timeout.count())) > 0;
#else
    pollfd entry{socket, POLLIN, 0};
    // A hang-up or an error also counts as an event, so true means that a read will not wait, not
    // that bytes are there. A negative timeout waits without limit.
    return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
#endif
}

// Ends the sending half only: the other end reads the end of the stream, while this socket can
// still receive.
inline void shutdownSending(RawSocket socket) {
#ifdef _WIN32
    ::shutdown(socket, SD_SEND);
#else
    ::shutdown(socket, SHUT_WR);
#endif
}

inline int currentProcessId() {
#ifdef _WIN32
    return ::_getpid();
#else
    return static_cast<int>(::getpid());
#endif
}

}  // namespace orvane::testing
