#include "http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace orvane::lan::testing {
namespace {

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

namespace {

std::string talk(std::uint16_t port, const std::string& bytes, bool closeSending) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const sockaddr_in address = loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("connect");
    }
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) break;  // the server may close early
        sent += static_cast<std::size_t>(count);
    }
    if (closeSending) ::shutdown(fd, SHUT_WR);
    std::string received;
    std::array<char, 65536> chunk{};
    while (true) {
        const ssize_t count = ::recv(fd, chunk.data(), chunk.size(), 0);
        if (count <= 0) break;
        received.append(chunk.data(), static_cast<std::size_t>(count));
    }
    ::close(fd);
    return received;
}

}  // namespace

std::string sendAndRead(std::uint16_t port, const std::string& bytes) {
    return talk(port, bytes, true);
}

std::string sendKeepOpenAndRead(std::uint16_t port, const std::string& bytes) {
    return talk(port, bytes, false);
}

Reply parseReply(const std::string& raw) {
    Reply reply;
    const std::size_t end = raw.find("\r\n\r\n");
    if (end == std::string::npos || raw.size() < 12) return reply;
    reply.head = raw.substr(0, end + 4);
    reply.body = raw.substr(end + 4);
    reply.status = std::stoi(raw.substr(9, 3));
    return reply;
}

Reply request(std::uint16_t port, const std::string& method, const std::string& target,
              const std::string& body, const std::string& token) {
    std::string bytes = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!token.empty()) bytes += "Authorization: Bearer " + token + "\r\n";
    if (!body.empty()) bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    bytes += "\r\n" + body;
    return parseReply(sendAndRead(port, bytes));
}

std::uint16_t freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace orvane::lan::testing
