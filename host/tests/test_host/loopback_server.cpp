/*
 * Serves HTTP on the loopback address with blocking sockets, one connection at a time. listen
 * opens the port; serve then accepts a connection, has readRequest turn its bytes into a Request,
 * hands that to the handler and sends the Response with writeAll. A request that cannot be read
 * gets status 400 with the reason as text and does not reach the handler. A slow client or handler
 * holds up the connections after it.
 */
#include "test_host/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace orvane::test_host {
namespace {

constexpr std::size_t kMaxHead = 16 * 1024;
constexpr std::size_t kMaxBody = 64 * 1024 * 1024;

// Owns an accepted descriptor, so each round of serve closes its connection, even when the handler
// throws. A copy would close it twice.
class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

std::string lower(std::string text) {
    // The unsigned char matters: tolower is undefined for the negative values that bytes above 127
    // have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

Result<Request> readRequest(int fd) {
    std::string data;
    std::size_t head_end = std::string::npos;
    char buffer[8192];
    while (head_end == std::string::npos) {
        // Tested before each read, so data can pass the limit by up to one buffer before a head
        // without an end is refused.
        if (data.size() > kMaxHead) return failure("en-tête trop long");
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return failure("connexion fermée");
        data.append(buffer, static_cast<std::size_t>(got));
        // Searches all of data again, since the blank line may be split between two reads.
        head_end = data.find("\r\n\r\n");
    }
    Request request;
    // This view and those cut from it point into data, which must not change until their text is
    // copied into request.
    std::string_view head(data.data(), head_end);
    const auto line_end = head.find("\r\n");
    const std::string_view request_line = head.substr(0, line_end);
    const auto first_space = request_line.find(' ');
    // Without a first space, first_space + 1 wraps to 0 and this search finds nothing either; the
    // test below covers both.
    const auto second_space = request_line.find(' ', first_space + 1);
    if (first_space == std::string_view::npos || second_space == std::string_view::npos) {
        return failure("ligne de requête invalide");
    }
    request.method = std::string(request_line.substr(0, first_space));
    // In "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters from
    // index 4.
    request.path =
        std::string(request_line.substr(first_space + 1, second_space - first_space - 1));
    // The head ends before its last CRLF, so a request without headers has no CRLF left here and
    // rest is empty.
    std::string_view rest = line_end == std::string_view::npos ? "" : head.substr(line_end + 2);
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        const auto line = rest.substr(0, end);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            // A repeated header keeps its last value; a line without a colon is skipped.
            request.headers[lower(std::string(line.substr(0, colon)))] =
                std::string(trimmed(line.substr(colon + 1)));
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    std::size_t length = 0;
    if (auto found = request.headers.find("content-length"); found != request.headers.end()) {
        try {
            length = std::stoul(found->second);
        } catch (const std::exception&) {
            return failure("longueur invalide");
        }
    }
    if (length > kMaxBody) return failure("corps trop long");
    // The last read may already hold the start of the body, after the 4 bytes of the blank line;
    // the loop fetches what is still missing.
    request.body = data.substr(head_end + 4);
    while (request.body.size() < length) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return failure("connexion fermée");
        request.body.append(buffer, static_cast<std::size_t>(got));
    }
    // Drops bytes beyond the announced length; without a Content-Length the body is empty.
    request.body.resize(length);
    return request;
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        default:
            return "Error";
    }
}

void writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // send may take only part of the data, so the loop goes on with the rest. MSG_NOSIGNAL
        // keeps a client that has left from ending the process with SIGPIPE.
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
}

}  // namespace

Result<LoopbackServer> LoopbackServer::listen(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return failure(std::system_category().message(errno));
    // Lets a restarted server bind the same port while old connections still linger in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0) {
        // Taken before close, which could overwrite errno.
        const auto message = std::system_category().message(errno);
        ::close(fd);
        return failure(message);
    }
    // With port 0 the system chooses at bind, so the real port is read back for port().
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    return LoopbackServer(fd, ntohs(address.sin_port));
}

LoopbackServer::LoopbackServer(LoopbackServer&& other) noexcept
    : socket_(other.socket_), port_(other.port_) {
    // The source gives up the descriptor, or its destructor would close the socket now owned here.
    other.socket_ = -1;
}

LoopbackServer::~LoopbackServer() {
    if (socket_ >= 0) ::close(socket_);
}

void LoopbackServer::serve(const Handler& handler) {
    for (;;) {
        const int fd = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // A signal only interrupts the wait; another error ends serve.
            if (errno == EINTR) continue;
            return;
        }
        Socket connection(fd);
        auto request = readRequest(fd);
        Response response = request ? handler(request.value())
                                    : Response{400, "text/plain; charset=utf-8", request.error()};
        std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                          reason(response.status) + "\r\nContent-Type: " + response.content_type +
                          "\r\nContent-Length: " + std::to_string(response.body.size()) +
                          "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
        out += response.body;
        writeAll(fd, out);
    }
}

}  // namespace orvane::test_host
