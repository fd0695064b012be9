/*
 * Drives the window's site directly with hand-made requests, without a socket, from the launch
 * address to the entry page, static files and commands. The site consults the gate for codes and
 * cookies, the file function for content and the registry for commands. Host, method, cookie and
 * origin decide whether a request is served, and the last test goes through combinations that must
 * be turned away. Each test gets a new fixture, hence a launch code not yet spent.
 */
#include "window/window_site.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "window/fetch_bridge.h"

namespace orvane::window {
namespace {

using nlohmann::json;

constexpr std::uint16_t kPort = 47810;
// The host and origin repeat kPort as text. The three must change together, since the site
// compares the request headers with the address it serves.
const std::string kHost = "127.0.0.1:47810";
const std::string kOrigin = "http://127.0.0.1:47810";
const std::string kPage = "<!doctype html><html><head><title>T</title></head><body></body></html>";
const std::string kScript = "console.log(1)";

// Serves two known paths and nothing else. The returned spans do not own their bytes; they stay
// valid because they point into the namespace-level strings above, so a local string must not be
// used here.
std::optional<platform::ServedFile> files(std::string_view path) {
    const auto bytes = [](const std::string& text) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                             text.size());
    };
    if (path == "/index.html")
        return platform::ServedFile{"text/html; charset=utf-8", bytes(kPage)};
    if (path == "/assets/app.js") {
        return platform::ServedFile{"text/javascript; charset=utf-8", bytes(kScript)};
    }
    return std::nullopt;
}

// Member order matters: site is constructed from gate and registry, so both must be declared
// before it.
struct WindowSiteTest : ::testing::Test {
    commands::Registry registry;
    // The first draw gives the launch code "c0de" and later ones give "s3cr3t", the value that the
    // cookie member below has to carry.
    LaunchGate gate{
        [count = 0]() mutable { return std::string(++count == 1 ? "c0de" : "s3cr3t"); }};
    WindowSite site{{kPort, "windows", "default-src 'self'", files}, gate, registry};
    const std::string cookie = "orvane_fenetre=s3cr3t";

    // Registers one command that succeeds and one that always fails, so both shapes of reply can
    // be tested. A failed registration stops the test before it can blame the site.
    void SetUp() override {
        ASSERT_TRUE(
            registry
                .add({.name = "echo",
                      .arguments = {{"texte", commands::ArgumentType::Text}},
                      .body = [](const json& args) -> Result<json> { return json(args["texte"]); }})
                .ok());
        ASSERT_TRUE(
            registry
                .add({.name = "echec",
                      .arguments = {},
                      .body = [](const json&) -> Result<json> { return failure("Échec voulu"); }})
                .ok());
    }

    // Builds the request without the HTTP parser, so callers must write header names in lower case
    // themselves. The target is cut at its first "?": "/__orvane__/lancement?code=c0de" becomes
    // that path and the query "code=c0de". Without a "?", the whole target is the path and the
    // query stays empty.
    Request request(std::string method, std::string target,
                    std::map<std::string, std::string> headers = {}, std::string body = "") {
        Request made;
        made.method = std::move(method);
        const auto question = target.find('?');
        made.path = target.substr(0, question);
        if (question != std::string::npos) made.query = target.substr(question + 1);
        made.headers = std::move(headers);
        made.body = std::move(body);
        return made;
    }

    // The match is case-sensitive, and a missing header gives an empty string. The tests rely on
    // this to assert that no Set-Cookie was sent.
    std::string header(const Response& response, const std::string& name) {
        for (const auto& [key, value] : response.headers) {
            if (key == name) return value;
        }
        return {};
    }

    Response call(const json& body, std::map<std::string, std::string> headers) {
        return site.answer(
            request("POST", std::string(kCommandPath), std::move(headers), body.dump()));
    }
};

TEST_F(WindowSiteTest, TheLaunchAddressTradesItsCodeForTheCookieOnce) {
    EXPECT_EQ(site.launchAddress(), kOrigin + "/__orvane__/lancement?code=c0de");
    const auto launched =
        site.answer(request("GET", "/__orvane__/lancement?code=c0de", {{"host", kHost}}));
    EXPECT_EQ(launched.status, 303);
    EXPECT_EQ(header(launched, "Location"), "/");
    EXPECT_EQ(header(launched, "Set-Cookie"),
              "orvane_fenetre=s3cr3t; Path=/; HttpOnly; SameSite=Strict");

    // The same code again, from anyone without the cookie: refused.
    const auto replayed =
        site.answer(request("GET", "/__orvane__/lancement?code=c0de", {{"host", kHost}}));
    EXPECT_EQ(replayed.status, 403);
    EXPECT_TRUE(header(replayed, "Set-Cookie").empty());
    // The window itself, loading it twice, goes on to its page.
    const auto again = site.answer(
        request("GET", "/__orvane__/lancement?code=c0de", {{"host", kHost}, {"cookie", cookie}}));
    // The code is already spent, so the cookie alone earns this redirect, and no new cookie is
    // issued. A reload of the launch address therefore does not lock the window out.
    EXPECT_EQ(again.status, 303);
    EXPECT_TRUE(header(again, "Set-Cookie").empty());
}

TEST_F(WindowSiteTest, TheEntryPageCarriesTheBridgeFirstAndThePolicy) {
    const auto page = site.answer(request("GET", "/", {{"host", kHost}, {"cookie", cookie}}));
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.content_type, "text/html; charset=utf-8");
    // The bridge script must sit immediately after the head tag, ahead of the page's own content,
    // so that it runs before any script the page loads.
    EXPECT_TRUE(page.body.starts_with("<!doctype html><html><head><script>(() => {"));
    EXPECT_NE(page.body.find("plateforme: \"windows\""), std::string::npos);
    EXPECT_NE(page.body.find("</script><title>T</title>"), std::string::npos);
    EXPECT_EQ(header(page, "Content-Security-Policy"), "default-src 'self'");
    EXPECT_EQ(header(page, "X-Content-Type-Options"), "nosniff");
    const auto script =
        site.answer(request("GET", "/assets/app.js", {{"host", kHost}, {"cookie", cookie}}));
    EXPECT_EQ(script.status, 200);
    EXPECT_EQ(script.body, kScript);
    EXPECT_EQ(
        site.answer(request("GET", "/absent.js", {{"host", kHost}, {"cookie", cookie}})).status,
        404);
}

TEST_F(WindowSiteTest, CommandsAnswerTheirValueOrTheirFrenchText) {
    const std::map<std::string, std::string> ours = {
        {"host", kHost}, {"cookie", cookie}, {"origin", kOrigin}};
    const auto echoed = call({{"name", "echo"}, {"args", {{"texte", "Aimé & co"}}}}, ours);
    ASSERT_EQ(echoed.status, 200);
    EXPECT_EQ(json::parse(echoed.body), (json{{"ok", true}, {"valeur", "Aimé & co"}}));
    const auto failed = call({{"name", "echec"}}, ours);
    // A command's own failure is reported in the JSON body through "ok" and "erreur", with its
    // accented text intact.
    EXPECT_EQ(json::parse(failed.body), (json{{"ok", false}, {"erreur", "Échec voulu"}}));
    // Command names are case-sensitive: "ECHO" does not reach the registered "echo".
    const auto unknown = call({{"name", "ECHO"}, {"args", json::object()}}, ours);
    EXPECT_EQ(json::parse(unknown.body)["ok"], false);
    // The headers are valid here, so the 400 comes from the body, which cannot be parsed as JSON.
    EXPECT_EQ(site.answer(request("POST", std::string(kCommandPath), ours, "pas du json")).status,
              400);
}

// One refused request with the status it must receive; label identifies the failing row in the
// test output.
struct Refusal {
    const char* label;
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;
    int status;
};

TEST_F(WindowSiteTest, EverythingElseIsRefused) {
    const std::string command(kCommandPath);
    // Most rows spoil one element of an otherwise acceptable request, so each check is tested by
    // itself. The wrong cookie holds the launch code instead of the secret. A GET of the page
    // needs no Origin, as the entry page test shows, but a command does, and the literal "null"
    // that browsers send for opaque origins does not count as ours. Both launch rows carry the
    // right code, which must remain unspent for the final check.
    const std::vector<Refusal> refusals = {
        {"no_cookie", "GET", "/", {{"host", kHost}}, 403},
        {"wrong_cookie", "GET", "/", {{"host", kHost}, {"cookie", "orvane_fenetre=c0de"}}, 403},
        {"no_host", "GET", "/", {{"cookie", cookie}}, 403},
        {"foreign_host", "GET", "/", {{"host", "evil.example:47810"}, {"cookie", cookie}}, 403},
        {"localhost_name", "GET", "/", {{"host", "localhost:47810"}, {"cookie", cookie}}, 403},
        {"other_port", "GET", "/", {{"host", "127.0.0.1:80"}, {"cookie", cookie}}, 403},
        {"foreign_origin",
         "GET",
         "/",
         {{"host", kHost}, {"cookie", cookie}, {"origin", "http://evil.example"}},
         403},
        {"command_without_cookie", "POST", command, {{"host", kHost}, {"origin", kOrigin}}, 403},
        {"command_without_origin", "POST", command, {{"host", kHost}, {"cookie", cookie}}, 403},
        {"command_foreign_origin",
         "POST",
         command,
         {{"host", kHost}, {"cookie", cookie}, {"origin", "null"}},
         403},
        {"command_read", "GET", command, {{"host", kHost}, {"cookie", cookie}}, 405},
        {"launch_posted",
         "POST",
         "/__orvane__/lancement?code=c0de",
         {{"host", kHost}, {"origin", kOrigin}},
         405},
        {"launch_foreign_host",
         "GET",
         "/__orvane__/lancement?code=c0de",
         {{"host", "evil.example"}},
         403},
        {"put", "PUT", "/", {{"host", kHost}, {"cookie", cookie}}, 405},
    };
    for (const auto& refusal : refusals) {
        // Every row carries a valid echo call as its body, even the GETs. If a refused request
        // still reached the command, "ok" would appear in the answer and the second expectation
        // would catch it.
        const auto answer =
            site.answer(request(refusal.method, refusal.target, refusal.headers,
                                json{{"name", "echo"}, {"args", {{"texte", "x"}}}}.dump()));
        EXPECT_EQ(answer.status, refusal.status) << refusal.label;
        EXPECT_EQ(answer.body.find("\"ok\""), std::string::npos) << refusal.label;
    }
    // The refused launch from a foreign host did not spend the code.
    EXPECT_EQ(
        site.answer(request("GET", "/__orvane__/lancement?code=c0de", {{"host", kHost}})).status,
        303);
}

}  // namespace
}  // namespace orvane::window
