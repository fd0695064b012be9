#include "lan/wifi_runtime.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>

#include "lan/local_address.h"
#include "lan/sessions.h"
#include "lan/snapshot_sync.h"
#include "lan/state_file.h"

namespace orvane::lan {
namespace {

struct Bound {
    Socket socket;
    int error = 0;
};

Bound bindListener(const std::string& address, std::uint16_t port) {
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.valid()) return {Socket(), errno};
    const int reuse = 1;
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr) != 1) return {Socket(), EINVAL};
    if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) != 0 ||
        ::listen(socket.fd(), SOMAXCONN) != 0) {
        return {Socket(), errno};
    }
    return {std::move(socket), 0};
}

std::optional<Json> parseSnapshot(std::string_view text, std::string* error) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& failure) {
        if (error != nullptr) *error = failure.what();
        return std::nullopt;
    }
}

}  // namespace

WifiRuntimeOptions programOptions(StaticFiles files) {
    WifiRuntimeOptions options;
    options.files = std::move(files);
    options.discoverAddress = [] { return discoverLocalAddress(); };
    return options;
}

WifiRuntime::WifiRuntime(WifiRuntimeOptions options)
    : options_(std::move(options)), context_(std::make_shared<ServerContext>()) {
    context_->files = options_.files;
    context_->services.now = options_.clock;
    context_->services.newToken = options_.newToken;
    context_->services.saveState = [environment = options_.environment](const SharedState& state) {
        saveStateFile(state, environment);
    };
}

WifiRuntime::~WifiRuntime() { stop(); }

Result<std::string> WifiRuntime::start(std::uint16_t port,
                                       const std::optional<std::string>& snapshotJson) {
    std::lock_guard life(lifecycle_);
    if (snapshotJson) {
        if (auto snapshot = parseSnapshot(*snapshotJson, nullptr)) {
            std::lock_guard guard(context_->lock);
            applySnapshot(context_->state, *snapshot);
            loadStateFile(context_->state, options_.environment, options_.clock());
        }
    }
    if (context_->running.load()) {
        std::lock_guard guard(context_->lock);
        return stateJsonLocked();
    }
    if (acceptor_.joinable()) acceptor_.join();

    const std::uint16_t first = port == 0 ? kDefaultPort : port;
    const unsigned end = first + 10U > 65535U ? 65534U : first + 10U;
    Bound bound;
    for (unsigned candidate = first; candidate < end && !bound.socket.valid(); ++candidate) {
        bound = bindListener(options_.bindAddress, static_cast<std::uint16_t>(candidate));
    }
    if (!bound.socket.valid()) bound = bindListener(options_.bindAddress, 0);
    if (!bound.socket.valid()) {
        return failure("Impossible d'ouvrir le port Wi-Fi local : " + systemErrorText(bound.error));
    }
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(bound.socket.fd(), reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return failure("Adresse locale indisponible : " + systemErrorText(errno));
    }
    if (!setNonBlocking(bound.socket.fd(), true)) {
        return failure("Configuration socket impossible : " + systemErrorText(errno));
    }
    const std::string ip = options_.discoverAddress();

    std::lock_guard guard(context_->lock);
    context_->state.ip = ip;
    context_->state.port = ntohs(local.sin_port);
    context_->running.store(true);
    try {
        acceptor_ = std::thread(runAcceptor, context_, std::move(bound.socket), options_.limits);
    } catch (const std::system_error& failureToStart) {
        context_->running.store(false);
        return failure("Configuration socket impossible : " + std::string(failureToStart.what()));
    }
    return stateJsonLocked();
}

void WifiRuntime::stop() {
    std::lock_guard life(lifecycle_);
    context_->running.store(false);
    if (acceptor_.joinable()) acceptor_.join();
}

std::string WifiRuntime::stateJson() {
    std::lock_guard guard(context_->lock);
    return stateJsonLocked();
}

std::string WifiRuntime::stateJsonLocked() {
    return serverState(context_->state, context_->running.load(), options_.clock()).dump();
}

Result<std::string> WifiRuntime::updateSnapshot(std::string_view snapshotJson) {
    std::string error;
    const auto snapshot = parseSnapshot(snapshotJson, &error);
    if (!snapshot) return failure("Snapshot JSON invalide : " + error);
    std::lock_guard guard(context_->lock);
    applySnapshot(context_->state, *snapshot);
    Json answer = Json::object();
    answer["ok"] = true;
    answer["revision"] = context_->state.revision;
    return answer.dump();
}

std::string WifiRuntime::pullMutations() {
    std::lock_guard guard(context_->lock);
    return lan::pullMutations(context_->state, options_.clock()).dump();
}

void WifiRuntime::revokeSession(std::string_view token) {
    std::lock_guard guard(context_->lock);
    if (!token.empty()) revokeToken(context_->state, token);
    context_->services.saveState(context_->state);
}

}  // namespace orvane::lan
