#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "support/raw_socket.h"

namespace orvane::lan::testing {

// Sends raw bytes to 127.0.0.1:port, closes the sending side, and answers everything read
// until the server closes (empty when it closes without answer).
std::string sendAndRead(std::uint16_t port, const std::string& bytes);
// The same, keeping the sending side open as a slow client would.
std::string sendKeepOpenAndRead(std::uint16_t port, const std::string& bytes);

struct Reply {
    int status = 0;
    std::string head;
    std::string body;
};

Reply parseReply(const std::string& raw);

Reply request(std::uint16_t port, const std::string& method, const std::string& target,
              const std::string& body = "", const std::string& token = "");

// A port that nothing listens on right now.
std::uint16_t freeLoopbackPort();

// The n-th of many distinct loopback addresses (127.10.0.1, 127.10.0.2, ...), so that one
// test can play clients of many machines: every 127.x.y.z is the local host.
std::string loopbackAddress(int n);

// The bytes of one request, with Content-Length when a body is given.
std::string requestBytes(const std::string& method, const std::string& target,
                         const std::string& body = "", const std::string& token = "");

// One client connection to 127.0.0.1:port from the given local address; closed on
// destruction.
class Client {
  public:
    Client(std::uint16_t port, const std::string& source, int receiveBuffer = 0);
    ~Client();
    Client(Client&& other) noexcept;
    Client& operator=(Client&&) = delete;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return connected_; }
    orvane::testing::RawSocket fd() const { return fd_; }
    // Sends what the server takes; false once it refuses more (closed or reset).
    bool send(const std::string& bytes);
    // Reads until the server closes or `timeout` passes.
    std::string readAll(std::chrono::milliseconds timeout);
    // Reads what is there without waiting; false once the server has closed.
    bool readAvailable(std::string& into, std::size_t most = 65536);
    // Whether the server has closed the connection (waits at most `timeout`).
    bool closedByServer(std::chrono::milliseconds timeout);

  private:
    orvane::testing::RawSocket fd_ = orvane::testing::kNoRawSocket;
    bool connected_ = false;
};

struct TimedReply {
    Reply reply;
    std::chrono::milliseconds elapsed{0};
};

// One request from `source`, waiting at most `timeout` for the whole answer.
TimedReply timedRequest(std::uint16_t port, const std::string& source, const std::string& bytes,
                        std::chrono::milliseconds timeout);

// Raises this process's limit of open files to at least `wanted` (within the hard limit);
// answers the limit in effect.
std::size_t raiseOpenFileLimit(std::size_t wanted);

// The resident memory of this process (its working set on Windows).
std::size_t residentBytes();

}  // namespace orvane::lan::testing
