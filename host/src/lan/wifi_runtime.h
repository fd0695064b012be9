#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "commands/result.h"
#include "lan/acceptor.h"
#include "lan/clock.h"
#include "lan/secrets.h"
#include "lan/server_context.h"
#include "lan/state_file.h"
#include "lan/static_files.h"
#include "platform/environment.h"

namespace orvane::lan {

inline constexpr std::uint16_t kDefaultPort = 47820;

struct WifiRuntimeOptions {
    StaticFiles files;
    Clock clock = systemNowMs;
    TokenSource newToken = newSessionToken;
    platform::EnvironmentLookup environment = platform::processEnvironment();
    std::function<std::string()> discoverAddress = [] { return std::string("127.0.0.1"); };
    // Every IPv4 interface; tests listen on the loopback only.
    std::string bindAddress = "0.0.0.0";
    AcceptorLimits limits;
};

// The options of the real program: embedded assets through `files`, the system's clock,
// random source and environment, and local address discovery.
WifiRuntimeOptions programOptions(StaticFiles files);

// The LAN server's managed state: a running flag and the shared state behind one lock,
// created stopped and kept for the whole life of the process.
class WifiRuntime {
  public:
    explicit WifiRuntime(WifiRuntimeOptions options = {});
    ~WifiRuntime();
    WifiRuntime(const WifiRuntime&) = delete;
    WifiRuntime& operator=(const WifiRuntime&) = delete;

    // Applies the snapshot (and reloads the state file) when given, then listens on the
    // first free port from `port` (47820 when 0). Answers the server state as JSON text.
    Result<std::string> start(std::uint16_t port, const std::optional<std::string>& snapshotJson);
    // Clears the running flag; the listener is closed before this returns.
    void stop();
    std::string stateJson();
    Result<std::string> updateSnapshot(std::string_view snapshotJson);
    std::string pullMutations();
    void revokeSession(std::string_view token);

    bool running() const { return context_->running.load(); }

  private:
    std::string stateJsonLocked();

    WifiRuntimeOptions options_;
    std::shared_ptr<ServerContext> context_;
    std::shared_ptr<StateStore> store_;
    std::mutex lifecycle_;
    std::thread acceptor_;
};

}  // namespace orvane::lan
