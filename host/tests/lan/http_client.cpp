/*
 * Plays HTTP clients against a server on the loopback interface, in two ways. The free functions
 * do one whole exchange: they build the request text, send it over a fresh socket, read until the
 * connection ends and split the answer into status, head and body. Client instead keeps its
 * connection open between calls, so a test can send part of a request, read slowly or watch for
 * the close. Two helpers at the end deal with this process's own file limit and memory.
 */
#include "http_client.h"

#ifdef _WIN32
#include <windows.h>
// psapi.h needs the types of windows.h first.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <array>
#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "support/raw_socket.h"

namespace orvane::lan::testing {
namespace {

using orvane::testing::closeRawSocket;
using orvane::testing::kNoRawSocket;
using SteadyClock = std::chrono::steady_clock;

sockaddr_in loopback(std::uint16_t port) {
    return orvane::testing::ipv4Endpoint(INADDR_LOOPBACK, port);
}

std::string talk(std::uint16_t port, const std::string& bytes, bool closeSending) {
    const auto fd = orvane::testing::openTcpSocket();
    if (fd == kNoRawSocket) throw std::runtime_error("socket");
    orvane::testing::setSocketTimeouts(fd, std::chrono::seconds(10), std::chrono::seconds(10));
    // The socket is a plain handle here, so it has to be closed by hand before the exception
    // leaves.
    if (!orvane::testing::connectRawSocket(fd, loopback(port))) {
        closeRawSocket(fd);
        throw std::runtime_error("connect");
    }
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const long count = orvane::testing::sendSome(fd, bytes.data() + sent, bytes.size() - sent);
        if (count <= 0) break;  // the server may close early
        sent += static_cast<std::size_t>(count);
    }
    // A half-close: the server sees the end of the input, while the answer can still be read on
    // the same socket.
    if (closeSending) orvane::testing::shutdownSending(fd);
    std::string received;
    std::array<char, 65536> chunk{};
    while (true) {
        const long count = orvane::testing::receiveSome(fd, chunk.data(), chunk.size());
        // Zero means the server closed; a negative count covers errors and the time-out. Either
        // way the bytes received so far are returned, so a caller cannot tell a full answer from a
        // cut one here.
        if (count <= 0) break;
        received.append(chunk.data(), static_cast<std::size_t>(count));
    }
    closeRawSocket(fd);
    return received;
}

}  // namespace

std::string sendAndRead(std::uint16_t port, const std::string& bytes) {
    return talk(port, bytes, true);
}

std::string sendKeepOpenAndRead(std::uint16_t port, const std::string& bytes) {
    return talk(port, bytes, false);
}

// Relies on the fixed layout of the status line: in "HTTP/1.1 200 OK" the code takes the
// characters 9 to 11, hence the minimum of 12 bytes. Without a blank line the Reply keeps status
// 0, which is how callers notice that no answer came. A code that does not start with a number
// makes std::stoi throw.
Reply parseReply(const std::string& raw) {
    Reply reply;
    const std::size_t end = raw.find("\r\n\r\n");
    if (end == std::string::npos || raw.size() < 12) return reply;
    reply.head = raw.substr(0, end + 4);
    reply.body = raw.substr(end + 4);
    reply.status = std::stoi(raw.substr(9, 3));
    return reply;
}

// An empty token or body leaves its header out altogether, so a request with an empty body carries
// no Content-Length.
std::string requestBytes(const std::string& method, const std::string& target,
                         const std::string& body, const std::string& token) {
    std::string bytes = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!token.empty()) bytes += "Authorization: Bearer " + token + "\r\n";
    if (!body.empty()) bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    bytes += "\r\n" + body;
    return bytes;
}

Reply request(std::uint16_t port, const std::string& method, const std::string& target,
              const std::string& body, const std::string& token) {
    return parseReply(sendAndRead(port, requestBytes(method, target, body, token)));
}

std::uint16_t freeLoopbackPort() {
    const auto fd = orvane::testing::openTcpSocket();
    // Binding to port 0 lets the system choose an unused port, which is then read back. The socket
    // is closed before returning, so the number is not reserved for the caller.
    orvane::testing::bindRawSocket(fd, loopback(0));
    const std::uint16_t port = orvane::testing::boundRawPort(fd);
    closeRawSocket(fd);
    return port;
}

std::string loopbackAddress(int n) {
    return "127." + std::to_string(10 + n / 62500) + "." + std::to_string((n / 250) % 250 + 1) +
           "." + std::to_string(n % 250 + 1);
}

Client::Client(std::uint16_t port, const std::string& source, int receiveBuffer)
    : fd_(orvane::testing::openTcpSocket()) {
    if (fd_ == kNoRawSocket) throw std::runtime_error("socket");
    // Has to come before connecting, because TCP settles its window scaling during the handshake.
    if (receiveBuffer > 0) orvane::testing::setReceiveBuffer(fd_, receiveBuffer);
    orvane::testing::setSocketTimeouts(fd_, std::chrono::milliseconds(0), std::chrono::seconds(10));
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (::inet_pton(AF_INET, source.c_str(), &local.sin_addr) != 1 ||
        !orvane::testing::bindRawSocket(fd_, local)) {
        throw std::runtime_error("bind " + source);
    }
    // A refused connection does not throw, unlike a failed bind; callers ask connected() instead.
    connected_ = orvane::testing::connectRawSocket(fd_, loopback(port));
}

Client::~Client() {
    if (fd_ != kNoRawSocket) closeRawSocket(fd_);
}

// The source is left with kNoRawSocket so that its destructor closes nothing. This lets a
// std::vector of clients grow without cutting connections.
Client::Client(Client&& other) noexcept
    : fd_(std::exchange(other.fd_, kNoRawSocket)), connected_(other.connected_) {}

bool Client::send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const long count = orvane::testing::sendSome(fd_, bytes.data() + sent, bytes.size() - sent);
        // Part of the bytes may already have gone out when this answers false.
        if (count <= 0) return false;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

std::string Client::readAll(std::chrono::milliseconds timeout) {
    // One deadline for the whole read: a server that sends a byte now and then cannot stretch the
    // wait.
    const auto deadline = SteadyClock::now() + timeout;
    std::string received;
    std::array<char, 65536> chunk{};
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        if (left.count() <= 0) break;
        if (!orvane::testing::waitReadable(fd_, left)) break;
        bool would_block = false;
        const long count =
            orvane::testing::receiveNow(fd_, chunk.data(), chunk.size(), would_block);
        // The socket was reported readable but had nothing to give; wait again with the time that
        // is left.
        if (would_block) continue;
        if (count <= 0) break;
        received.append(chunk.data(), static_cast<std::size_t>(count));
    }
    return received;
}

bool Client::readAvailable(std::string& into, std::size_t most) {
    std::array<char, 65536> chunk{};
    bool would_block = false;
    // One call takes at most the 65536 bytes of the chunk, even when `most` is larger.
    const long count =
        orvane::testing::receiveNow(fd_, chunk.data(), std::min(most, chunk.size()), would_block);
    if (count > 0) {
        into.append(chunk.data(), static_cast<std::size_t>(count));
        return true;
    }
    // Nothing was read: "would block" means the connection is still open, anything else that it
    // has ended.
    return would_block;
}

bool Client::closedByServer(std::chrono::milliseconds timeout) {
    if (!orvane::testing::waitReadable(fd_, timeout)) return false;
    char byte = 0;
    bool would_block = false;
    // Peeking leaves the byte in the socket for a later read. If unread data is waiting the count
    // is 1 and the answer is false, even when the server has closed behind that data.
    const long count =
        orvane::testing::receiveNow(fd_, &byte, 1, would_block, orvane::testing::Peek::Yes);
    return count == 0 || (count < 0 && !would_block);
}

TimedReply timedRequest(std::uint16_t port, const std::string& source, const std::string& bytes,
                        std::chrono::milliseconds timeout) {
    const auto start = SteadyClock::now();
    Client client(port, source);
    TimedReply result;
    if (client.connected() && client.send(bytes)) {
        result.reply = parseReply(client.readAll(timeout));
    }
    // Set on failure too, so the time covers connecting, sending and reading whatever the outcome;
    // a failed exchange shows as status 0.
    result.elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start);
    return result;
}

std::size_t raiseOpenFileLimit(std::size_t wanted) {
#ifdef _WIN32
    // Windows sets no per-process limit of sockets.
    return wanted;
#else
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    // The soft limit is raised but not lowered, and no further than the hard limit. It is read
    // again after the change, so the answer is right even if the system refused it.
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = std::min<rlim_t>(wanted, limit.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    return static_cast<std::size_t>(limit.rlim_cur);
#endif
}

std::size_t residentBytes() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return counters.WorkingSetSize;
#else
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives this value in kB. std::stoull skips the blanks before the number and
        // stops at the unit, so "VmRSS:  2048 kB" gives 2097152.
        if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
#endif
}

}  // namespace orvane::lan::testing
