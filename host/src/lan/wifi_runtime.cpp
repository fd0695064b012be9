/*
 * Runs the LAN server's life cycle and gives the host locked access to the state it serves.
 * Starting binds a socket and hands it to an acceptor thread, which shares one context with this
 * object: state, tokens, services, revision and running flag. Stopping lowers the flag and joins
 * that thread. Snapshot updates, mutation pulls and revocations work under the context lock
 * whether or not the server runs, then publish or save what they changed.
 */
#include "lan/wifi_runtime.h"

#include "lan/local_address.h"
#include "lan/sessions.h"
#include "lan/snapshot_sync.h"

namespace orvane::lan {
namespace {

// Turns the parser's exception into an empty result; `error` may be null when the caller has no
// use for the reason.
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
    : options_(std::move(options)),
      context_(std::make_shared<ServerContext>()),
      store_(std::make_shared<StateStore>(options_.environment)) {
    context_->files = options_.files;
    context_->services.now = options_.clock;
    context_->services.newToken = options_.newToken;
    // Both callbacks hold their own share of the store, so it lives as long as the context that
    // may call it.
    context_->services.saveState = [store = store_](const SharedState& state) {
        return store->save(state);
    };
    context_->services.recordOperation = [store = store_](const SharedState& state,
                                                          const AppliedOperation& operation) {
        store->recordOperation(state, operation);
    };
}

WifiRuntime::~WifiRuntime() { stop(); }

Result<std::string> WifiRuntime::start(std::uint16_t port,
                                       const std::optional<std::string>& snapshotJson) {
    // `lifecycle_` keeps start and stop from overlapping. It is taken before `context_->lock`, an
    // order to keep in new code.
    std::lock_guard life(lifecycle_);
    if (snapshotJson) {
        // A snapshot that does not parse is skipped and the start goes on, whereas updateSnapshot
        // answers a failure.
        if (auto snapshot = parseSnapshot(*snapshotJson, nullptr)) {
            std::lock_guard guard(context_->lock);
            applySnapshot(context_->state, std::move(*snapshot));
            store_->load(context_->state, options_.clock());
            context_->tokens.publish(context_->state);
        }
    }
    // A second start keeps the current listener, whatever port it asks for, and answers the
    // current state.
    if (context_->running.load()) {
        std::lock_guard guard(context_->lock);
        return stateJsonLocked();
    }
    // The flag can be down while an earlier thread is still unjoined, and assigning over a
    // joinable std::thread would end the program.
    if (acceptor_.joinable()) acceptor_.join();

    const std::uint16_t first = port == 0 ? kDefaultPort : port;
    // `end` is exclusive: from 47820 the loop tries 47820 to 47829. If none binds, port 0 lets the
    // system choose, hence the later boundPort call.
    const unsigned end = first + 10U > 65535U ? 65534U : first + 10U;
    Listening bound;
    for (unsigned candidate = first; candidate < end && !bound.socket.valid(); ++candidate) {
        bound = listenTcp(options_.bindAddress, static_cast<std::uint16_t>(candidate));
    }
    if (!bound.socket.valid()) bound = listenTcp(options_.bindAddress, 0);
    if (!bound.socket.valid()) {
        return failure("Impossible d'ouvrir le port Wi-Fi local : " + systemErrorText(bound.error));
    }
    int error = 0;
    const auto boundTo = boundPort(bound.socket, error);
    if (!boundTo) return failure("Adresse locale indisponible : " + systemErrorText(error));
    if (!setNonBlocking(bound.socket, true)) {
        return failure("Configuration socket impossible : " + systemErrorText(lastSocketError()));
    }
    // Looked up before the context lock is taken, so a slow discovery does not hold up its other
    // users.
    const std::string ip = options_.discoverAddress();

    std::lock_guard guard(context_->lock);
    context_->state.ip = ip;
    context_->state.port = *boundTo;
    context_->revision.store(context_->state.revision);
    context_->running.store(true);
    try {
        acceptor_ = std::thread(runAcceptor, context_, std::move(bound.socket), options_.limits);
    } catch (const std::system_error& failureToStart) {
        // The flag went up before the thread was created, so a failed creation must lower it
        // again.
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

// The caller must already hold `context_->lock`.
std::string WifiRuntime::stateJsonLocked() {
    return serverState(context_->state, context_->running.load(), options_.clock()).dump();
}

Result<std::string> WifiRuntime::updateSnapshot(std::string_view snapshotJson) {
    std::string error;
    // Parsed before locking, so bad text leaves the state untouched.
    auto snapshot = parseSnapshot(snapshotJson, &error);
    if (!snapshot) return failure("Snapshot JSON invalide : " + error);
    std::lock_guard guard(context_->lock);
    applySnapshot(context_->state, std::move(*snapshot));
    context_->tokens.publish(context_->state);
    context_->revision.store(context_->state.revision);
    Json answer = Json::object();
    answer["ok"] = true;
    answer["revision"] = context_->state.revision;
    return answer.dump();
}

std::string WifiRuntime::pullMutations() {
    std::lock_guard guard(context_->lock);
    // Noted before the pull, so that an empty queue costs no disk write.
    const bool pending = !context_->state.pending_mutations.empty();
    // The `lan::` prefix is needed because the member of the same name hides the free function.
    std::string answer = lan::pullMutations(context_->state, options_.clock()).dump();
    // The pulled mutations now belong to the main device: the state file forgets them.
    if (pending) context_->services.saveState(context_->state);
    return answer;
}

void WifiRuntime::revokeSession(std::string_view token) {
    std::lock_guard guard(context_->lock);
    // An empty token revokes nothing, but the state is still saved and published.
    if (!token.empty()) revokeToken(context_->state, token);
    context_->services.saveState(context_->state);
    context_->tokens.publish(context_->state);
}

}  // namespace orvane::lan
