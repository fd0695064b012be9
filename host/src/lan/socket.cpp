/*
 * Works directly on POSIX descriptors: closes them, switches their blocking mode, bounds each read
 * and write in time, and sends a whole buffer by looping over partial sends.
 */
#include "lan/socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvane::lan {

void Socket::reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string systemErrorText(int error) {
    char buffer[256] = {};
    // The GNU variant answers a pointer that may or may not be the buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return std::string(text) + " (os error " + std::to_string(error) + ")";
}

bool setNonBlocking(int fd, bool nonBlocking) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0) return false;
    const int wanted = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return ::fcntl(fd, F_SETFL, wanted) == 0;
}

void setTimeouts(int fd, std::chrono::milliseconds timeout) {
    timeval value{};
    value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    // The remainder goes into microseconds: 1500 ms gives 1 s and 500000 us.
    value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value);
}

void sendAll(int fd, std::string_view bytes, MoreToCome more) {
    // Without MSG_NOSIGNAL, writing to a closed connection raises SIGPIPE, which by default ends
    // the process. MSG_MORE lets the kernel hold a partial segment for the bytes that follow.
    const int flags = MSG_NOSIGNAL | (more == MoreToCome::Yes ? MSG_MORE : 0);
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), flags);
        if (sent < 0 && errno == EINTR) continue;
        // An expired send time-out also ends the loop here, with the remaining bytes unsent.
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

}  // namespace orvane::lan
