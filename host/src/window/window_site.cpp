/*
 * Decides what each request to the window's server receives. `answer` checks the host and origin
 * first, then lets the launch path trade its code for a cookie, and asks for that cookie before it
 * runs a command or serves a file. Commands go through the registry and come back as JSON; files
 * come from the lookup in the settings, the entry page with the bridge script added. The order of
 * these checks is what protects the commands, so a new route belongs after the cookie check.
 */
#include "window/window_site.h"

#include <nlohmann/json.hpp>

#include "commands/bridge_call.h"
#include "window/fetch_bridge.h"

namespace orvane::window {
namespace {

constexpr std::string_view kPlain = "text/plain; charset=utf-8";

Response refusal(int status, std::string_view text) {
    return Response{status, std::string(kPlain), {}, std::string(text)};
}

// Headers of every page and file the window receives.
void addPageHeaders(Response& response, const std::string& policy) {
    response.headers.emplace_back("Content-Security-Policy", policy);
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    response.headers.emplace_back("X-Frame-Options", "SAMEORIGIN");
    response.headers.emplace_back("Referrer-Policy", "no-referrer");
    response.headers.emplace_back("Cache-Control", "no-store");
}

// The entry page with the bridge placed before anything else in its head.
std::string withBridge(std::string page, std::string_view platform_name) {
    // The script is inline, so the policy sent with the page applies to it too.
    const std::string script = "<script>" + fetchBridgeScript(platform_name) + "</script>";
    const auto head = page.find("<head>");
    // Without a plain "<head>" tag, the script goes before the whole page.
    if (head == std::string::npos) return script + page;
    // 6 is the length of "<head>": in "<html><head><title>" the tag is found at 6 and the script
    // goes in at 12.
    page.insert(head + 6, script);
    return page;
}

}  // namespace

// `host_` and `origin_` are built from members declared before them, so the order in the class
// matters: `settings_`, then `host_`, then `origin_`. The gate and the registry are held by
// reference and must outlive the site.
WindowSite::WindowSite(SiteSettings settings, LaunchGate& gate, const commands::Registry& registry)
    : settings_(std::move(settings)),
      gate_(gate),
      registry_(registry),
      host_("127.0.0.1:" + std::to_string(settings_.port)),
      origin_("http://" + host_) {}

std::string WindowSite::launchAddress() const {
    return origin_ + std::string(kLaunchPath) + "?code=" + gate_.launchCode();
}

Response WindowSite::answer(const Request& request) const {
    const std::string* host = request.header("host");
    // The comparison is exact: with port 47810, "localhost:47810" is refused although it leads to
    // the same machine.
    if (host == nullptr || *host != host_) return refusal(403, "Hôte refusé");
    const std::string* origin = request.header("origin");
    // A missing origin passes here, because browsers send none when they simply open a page;
    // commands demand it further down.
    if (origin != nullptr && *origin != origin_) return refusal(403, "Origine refusée");

    // Comes before the cookie check, since this is where the window obtains its cookie.
    if (request.path == kLaunchPath) {
        if (request.method != "GET") return refusal(405, "Méthode refusée");
        return launch(request);
    }
    if (!gate_.admits(request.header("cookie"))) {
        return refusal(403,
                       "Accès refusé : ouvrez ORVANE Sanctora depuis son raccourci, cette page "
                       "n'est pas la fenêtre du programme.");
    }
    if (request.path == kCommandPath) {
        if (request.method != "POST") return refusal(405, "Méthode refusée");
        // A browser always names the origin of a POST; a request without it is no page of ours.
        if (origin == nullptr) return refusal(403, "Origine refusée");
        return command(request);
    }
    if (request.method != "GET" && request.method != "HEAD") {
        return refusal(405, "Méthode refusée");
    }
    return file(request);
}

Response WindowSite::launch(const Request& request) const {
    // A 303 makes the browser load "/" with a GET, which takes the code out of the address shown.
    Response response{303, std::string(kPlain), {}, {}};
    response.headers.emplace_back("Location", "/");
    response.headers.emplace_back("Cache-Control", "no-store");
    response.headers.emplace_back("Referrer-Policy", "no-referrer");
    // The window that already holds the cookie (a launch address loaded twice) goes on.
    if (gate_.admits(request.header("cookie"))) return response;
    const auto code = queryValue(request.query, "code");
    // A missing code ends in the same refusal as a wrong one.
    const auto secret = code ? gate_.exchange(*code) : std::nullopt;
    if (!secret) {
        return refusal(403,
                       "Lien de lancement déjà utilisé ou invalide : relancez ORVANE Sanctora "
                       "depuis son raccourci.");
    }
    response.headers.emplace_back("Set-Cookie", LaunchGate::cookieHeader(*secret));
    return response;
}

Response WindowSite::command(const Request& request) const {
    const auto call = commands::parseBridgeCall(request.body);
    // Only a malformed call gets a 400. A command that fails is still a 200, with "ok" false and
    // its error text, so the page can tell the two apart.
    if (!call) return refusal(400, call.error());
    const auto result = registry_.call(call.value().name, call.value().args);
    const nlohmann::json answer = result.ok()
                                      ? nlohmann::json{{"ok", true}, {"valeur", result.value()}}
                                      : nlohmann::json{{"ok", false}, {"erreur", result.error()}};
    Response response{200, "application/json; charset=utf-8", {}, commands::jsonText(answer)};
    response.headers.emplace_back("Cache-Control", "no-store");
    return response;
}

Response WindowSite::file(const Request& request) const {
    // Mapped before the lookup so that "/" and "/index.html" both receive the bridge below.
    const std::string path = request.path == "/" ? "/index.html" : request.path;
    const auto found = settings_.files(path);
    if (!found) return refusal(404, "Introuvable");
    Response response{
        200,
        std::string(found->content_type),
        {},
        std::string(reinterpret_cast<const char*>(found->bytes.data()), found->bytes.size())};
    if (path == "/index.html") {
        response.body = withBridge(std::move(response.body), settings_.platform_name);
    }
    // Added after the page is built; the refusals and the 404 above go out without these headers.
    addPageHeaders(response, settings_.content_security_policy);
    return response;
}

}  // namespace orvane::window
