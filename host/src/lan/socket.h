#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

namespace orvane::lan {

// Owns one socket descriptor and closes it.
class Socket {
  public:
    Socket() = default;
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() { reset(); }
    Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Socket& operator=(Socket&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int fd() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset();

  private:
    int fd_ = -1;
};

// The system's description of the last failure (errno).
std::string systemErrorText(int error);

bool setNonBlocking(int fd, bool nonBlocking);
void setTimeouts(int fd, std::chrono::milliseconds timeout);

enum class MoreToCome { No, Yes };

// Sends everything unless the peer goes away or a write times out; errors are ignored.
// With MoreToCome::Yes the bytes may wait for the next send to fill the same packets.
void sendAll(int fd, std::string_view bytes, MoreToCome more = MoreToCome::No);

}  // namespace orvane::lan
