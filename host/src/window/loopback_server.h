#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "commands/result.h"
#include "lan/socket.h"
#include "window/http_message.h"

namespace orvane::window {

using Handler = std::function<Response(const Request&)>;

// A small HTTP/1.1 server on 127.0.0.1 only, for the program's own window: one request per
// connection, each on a thread of its own (a command may take minutes, an update download),
// at most a few connections at once. A request must arrive whole within a few seconds; a
// head or a body too large is refused.
class LoopbackServer {
  public:
    // Listens on 127.0.0.1:`port` and serves until destroyed. Fails with the system's text
    // when the port cannot be had (another program holds it).
    static Result<std::unique_ptr<LoopbackServer>> start(std::uint16_t port, Handler handler);

    // Stops accepting, then waits for the requests under way to be answered.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t port() const { return port_; }

  private:
    // Only `start` can make one, once the port is held.
    struct Key {
        explicit Key() = default;
    };

  public:
    LoopbackServer(Key, lan::Socket listener, std::uint16_t port, Handler handler);

  private:
    void acceptLoop();
    void serve(lan::Socket connection);

    lan::Socket listener_;
    std::uint16_t port_;
    Handler handler_;
    std::atomic<bool> running_{true};
    std::mutex lock_;
    std::condition_variable idle_;
    int active_ = 0;
    std::thread acceptor_;
};

}  // namespace orvane::window
