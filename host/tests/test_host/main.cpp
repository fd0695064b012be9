// Headless test host: the program's command registry without a window, reachable over
// loopback so that browser tests can drive the real commands. A test tool: never installed.
//
// Usage: orvane-test-host [port]   (0 or nothing: any free port)
// Prints one line "ORVANE_TEST_HOST <base address> <token>" once it listens. The page calls
// POST /__hote__/invoke with {"name", "args"} and the header X-Orvane-Jeton: <token>.
// ORVANE_TEST_CURL_OPTIONS, a JSON list of texts, adds options to every update transfer (a
// test's own certificate authority and the address of its local update server).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/assets.h"
#include "app/command_set.h"
#include "platform/crypto.h"
#include "test_host/loopback_server.h"

namespace {

using orvane::test_host::Request;
using orvane::test_host::Response;

std::string randomToken() { return orvane::platform::randomHex(16); }

bool sameToken(const std::string& given, const std::string& expected) {
    return orvane::platform::constantTimeEquals(given, expected);
}

// The update transfers of the program, with the test's own curl options.
orvane::Result<orvane::updates::UpdateContext> updateContext() {
    auto context = orvane::updates::systemUpdateContext();
    const char* options = std::getenv("ORVANE_TEST_CURL_OPTIONS");
    if (options == nullptr || *options == '\0') return context;
    const auto list = nlohmann::json::parse(options, nullptr, false);
    if (!list.is_array()) return orvane::failure("ORVANE_TEST_CURL_OPTIONS : liste JSON attendue");
    for (const auto& option : list) {
        if (!option.is_string())
            return orvane::failure("ORVANE_TEST_CURL_OPTIONS : textes attendus");
        context.extra_curl_options.push_back(option.get<std::string>());
    }
    return context;
}

Response invoke(const orvane::commands::Registry& registry, const Request& request) {
    const auto call = nlohmann::json::parse(request.body, nullptr, false);
    if (call.is_discarded() || !call.is_object() || !call.contains("name") ||
        !call["name"].is_string()) {
        return {400, "text/plain; charset=utf-8", "Appel invalide"};
    }
    const auto args = call.contains("args") ? call["args"] : nlohmann::json::object();
    auto result = registry.call(call["name"].get<std::string>(), args);
    nlohmann::json answer = result.ok() ? nlohmann::json{{"ok", true}, {"valeur", result.value()}}
                                        : nlohmann::json{{"ok", false}, {"erreur", result.error()}};
    return {200, "application/json",
            answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long port = 0;
    if (argc > 1) {
        try {
            port = std::stoul(argv[1]);
        } catch (const std::exception&) {
            port = 65536;
        }
    }
    if (port > 65535) {
        std::cerr << "Port invalide\n";
        return 2;
    }

    auto updates = updateContext();
    if (!updates) {
        std::cerr << updates.error() << '\n';
        return 2;
    }
    orvane::lan::WifiRuntime wifi(orvane::app::wifiRuntimeOptions());
    orvane::commands::Registry registry;
    if (auto registered =
            orvane::app::registerApplicationCommands(registry, wifi, std::move(updates).value());
        !registered) {
        std::cerr << registered.error() << '\n';
        return 1;
    }
    auto server = orvane::test_host::LoopbackServer::listen(static_cast<std::uint16_t>(port));
    if (!server) {
        std::cerr << "Écoute impossible : " << server.error() << '\n';
        return 1;
    }
    const std::string token = randomToken();
    const std::string origin = "127.0.0.1:" + std::to_string(server.value().port());
    std::cout << "ORVANE_TEST_HOST http://" << origin << " " << token << std::endl;

    server.value().serve([&](const Request& request) -> Response {
        // Only pages addressed to this very origin: keeps other sites' pages out.
        const auto host = request.headers.find("host");
        if (host == request.headers.end() || host->second != origin) {
            return {403, "text/plain; charset=utf-8", "Hôte refusé"};
        }
        if (request.method == "POST" && request.path == "/__hote__/invoke") {
            const auto given = request.headers.find("x-orvane-jeton");
            if (given == request.headers.end() || !sameToken(given->second, token)) {
                return {403, "text/plain; charset=utf-8", "Jeton refusé"};
            }
            return invoke(registry, request);
        }
        if (request.method != "GET") return {404, "text/plain; charset=utf-8", "Introuvable"};
        const auto* asset = orvane::app::findAsset(request.path);
        if (asset == nullptr) return {404, "text/plain; charset=utf-8", "Introuvable"};
        return {
            200, std::string(asset->content_type),
            std::string(reinterpret_cast<const char*>(asset->bytes.data()), asset->bytes.size())};
    });
    return 0;
}
