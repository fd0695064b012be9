#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "commands/result.h"

namespace orvane::test_host {

struct Request {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct Response {
    int status = 200;
    std::string content_type = "text/plain; charset=utf-8";
    std::string body;
};

using Handler = std::function<Response(const Request&)>;

// A small HTTP/1.1 server bound to 127.0.0.1, one request per connection, for test tools only.
class LoopbackServer {
  public:
    static Result<LoopbackServer> listen(std::uint16_t port);
    LoopbackServer(LoopbackServer&& other) noexcept;
    LoopbackServer& operator=(LoopbackServer&&) = delete;
    LoopbackServer(const LoopbackServer&) = delete;
    ~LoopbackServer();

    std::uint16_t port() const { return port_; }

    // Serves connections one after the other until the process ends.
    void serve(const Handler& handler);

  private:
    LoopbackServer(int socket, std::uint16_t port) : socket_(socket), port_(port) {}
    int socket_;
    std::uint16_t port_;
};

}  // namespace orvane::test_host
