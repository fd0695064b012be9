#pragma once

// The operating system's sockets, behind the few operations the LAN server needs. Everything
// specific to one system's socket interface stays in this file's implementation.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::lan {

#ifdef _WIN32
using SocketHandle = std::uintptr_t;
inline constexpr SocketHandle kNoSocket = ~SocketHandle{0};
#else
using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;
#endif

// Owns one socket and closes it.
class Socket {
  public:
    Socket() = default;
    explicit Socket(SocketHandle fd) : fd_(fd) {}
    ~Socket() { reset(); }
    Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, kNoSocket)) {}
    Socket& operator=(Socket&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, kNoSocket);
        }
        return *this;
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    SocketHandle fd() const { return fd_; }
    bool valid() const { return fd_ != kNoSocket; }
    void reset();
    // Hands the socket over to the caller, who closes it.
    SocketHandle release() { return std::exchange(fd_, kNoSocket); }

  private:
    SocketHandle fd_ = kNoSocket;
};

// The system's description of an error code, with the code.
std::string systemErrorText(int error);
// The code of the last failed socket call on this thread.
int lastSocketError();

// A TCP listener on an IPv4 address ("0.0.0.0" for every interface), or the error code.
struct Listening {
    Socket socket;
    int error = 0;
};
Listening listenTcp(const std::string& ipv4, std::uint16_t port);

// The port a socket is bound to, or nothing (the error code in `error`).
std::optional<std::uint16_t> boundPort(const Socket& socket, int& error);

bool setNonBlocking(const Socket& socket, bool nonBlocking);

// One connection taken from a non-blocking listener, with the peer's IPv4 address in dotted
// decimal ("" for another family).
struct Accepted {
    Socket socket;
    std::string peer;
};
enum class AcceptStatus { Accepted, NoneWaiting, Failed };
AcceptStatus acceptConnection(const Socket& listener, Accepted& into);

enum class IoStatus {
    Done,        // `bytes` were moved
    WouldBlock,  // nothing can move now
    Closed,      // the peer closed its sending side (reads only)
    Failed,
};
struct IoResult {
    IoStatus status = IoStatus::Failed;
    std::size_t bytes = 0;
};

// Non-blocking reads and writes.
IoResult receiveSome(const Socket& socket, char* buffer, std::size_t capacity);
// Sends the pieces in order, as far as the connection takes them now, in one call.
IoResult sendPieces(const Socket& socket, const std::vector<std::string_view>& pieces);
// Waits at most `timeout` until the socket can take more bytes.
bool waitWritable(const Socket& socket, std::chrono::milliseconds timeout);
// Tells the peer that nothing more will be sent.
void shutdownSending(const Socket& socket);

// Waits until one of the sockets is ready or `timeout` passes.
struct PollEntry {
    SocketHandle socket = kNoSocket;
    bool wantRead = false;
    bool wantWrite = false;
    // Filled by pollSockets.
    bool readable = false;
    bool writable = false;
    bool failed = false;
};
// Answers the number of ready entries, 0 on time-out, -1 on failure.
int pollSockets(std::vector<PollEntry>& entries, std::chrono::milliseconds timeout);

// Wakes a thread waiting in pollSockets from another thread: poll its socket for reading.
class Waker {
  public:
    Waker();
    ~Waker();
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;

    bool valid() const;
    SocketHandle socket() const;
    void notify();
    void drain();

  private:
    SocketHandle readEnd_ = kNoSocket;
    SocketHandle writeEnd_ = kNoSocket;
};

// An IPv4 address in dotted decimal, in host byte order.
std::optional<std::uint32_t> parseIpv4(const std::string& text);

// The local IPv4 address (host byte order) the system would use to reach `address`:port,
// found with a UDP socket "connected" to it, which sends nothing.
std::optional<std::uint32_t> localAddressToward(std::uint32_t address, std::uint16_t port);

// Raises the process's limit of open files and sockets towards `wanted` (within what the
// system allows); answers the limit in effect, or `wanted` where there is none.
std::size_t raiseOpenSocketLimit(std::size_t wanted);

}  // namespace orvane::lan
