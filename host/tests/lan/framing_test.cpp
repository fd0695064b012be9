/*
 * Checks the path of an HTTP answer from choosing a handler to its bytes: routing, content types,
 * static file lookup, the marker put into the interface page, and the response head. Mostly these
 * are pure functions compared with exact strings, the routing and type rules as parameterized
 * tables. The static file tests use a real temporary folder beside an in-memory map of embedded
 * files, so each test can decide which source holds a path. The last test covers the UTF-8
 * helpers, whose replacement of broken bytes also shows in the served page.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "lan/http_response.h"
#include "lan/routing.h"
#include "lan/static_files.h"
#include "lan/text.h"
#include "support/raw_socket.h"

namespace orvane::lan {
namespace {

TEST(Framing, WritesTheStatusLineAndFourHeaders) {
    EXPECT_EQ(frameHead(200, "application/json; charset=utf-8", 17),
              "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
              "Content-Length: 17\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n");
    // The first 26 characters are the 25 of the status line with its CRLF, plus the first letter
    // of the next header.
    EXPECT_EQ(frameHead(204, "text/plain", 0).substr(0, 26), "HTTP/1.1 204 No Content\r\nC");
}

TEST(Framing, ReasonPhrases) {
    // 429 and 302 have no phrase of their own and show the fallback, which is the phrase of 500.
    const std::map<int, std::string> phrases = {{200, "OK"},
                                                {204, "No Content"},
                                                {400, "Bad Request"},
                                                {401, "Unauthorized"},
                                                {403, "Forbidden"},
                                                {404, "Not Found"},
                                                {405, "Method Not Allowed"},
                                                {409, "Conflict"},
                                                {500, "Internal Server Error"},
                                                {429, "Internal Server Error"},
                                                {302, "Internal Server Error"}};
    for (const auto& [status, phrase] : phrases) EXPECT_EQ(reasonPhrase(status), phrase) << status;
}

struct RouteCase {
    std::string method;
    std::string path;
    Route expected;
};

class Routing : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Routing, ChoosesTheHandler) {
    EXPECT_EQ(route(GetParam().method, GetParam().path), GetParam().expected);
}

// The order of the rules shows in the overlaps. OPTIONS wins on any path; a GET that matches no
// API route exactly, through its method or a trailing slash, becomes a static file request, as
// does HEAD. Other methods are refused unless they match an API route, so POST on /api/wifi/info
// gets MethodNotAllowed.
INSTANTIATE_TEST_SUITE_P(
    Requests, Routing,
    ::testing::Values(RouteCase{"OPTIONS", "/api/wifi/login", Route::Options},
                      RouteCase{"OPTIONS", "/nimporte", Route::Options},
                      RouteCase{"GET", "/api/wifi/info", Route::ApiInfo},
                      RouteCase{"GET", "/api/wifi/salt", Route::ApiSalt},
                      RouteCase{"POST", "/api/wifi/login", Route::ApiLogin},
                      RouteCase{"POST", "/api/wifi/logout", Route::ApiLogout},
                      RouteCase{"POST", "/api/wifi/mutate", Route::ApiMutate},
                      RouteCase{"POST", "/api/wifi/rejoindre", Route::ApiRejoindre},
                      RouteCase{"GET", "/api/wifi/snapshot", Route::ApiSnapshot},
                      RouteCase{"GET", "/api/wifi/login", Route::StaticFile},
                      RouteCase{"HEAD", "/api/wifi/info", Route::StaticFile},
                      RouteCase{"GET", "/api/wifi/info/", Route::StaticFile},
                      RouteCase{"POST", "/api/wifi/info", Route::MethodNotAllowed},
                      RouteCase{"DELETE", "/api/wifi/info", Route::MethodNotAllowed},
                      RouteCase{"PUT", "/", Route::MethodNotAllowed}));

struct TypeCase {
    std::string path;
    std::string type;
};

class ContentTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ContentTypes, FollowTheEndOfThePath) {
    EXPECT_EQ(contentTypeFor(GetParam().path), GetParam().type);
}

// Matching ignores case and needs the dot: "js" alone is unknown while ".js" is a script. Only the
// listed endings count, so .woff falls back to the generic type although .woff2 is known.
INSTANTIATE_TEST_SUITE_P(
    Paths, ContentTypes,
    ::testing::Values(TypeCase{"/index.html", "text/html; charset=utf-8"},
                      TypeCase{"/A.HTML", "text/html; charset=utf-8"},
                      TypeCase{"/assets/x.js", "application/javascript; charset=utf-8"},
                      TypeCase{"/assets/x.MJS", "application/javascript; charset=utf-8"},
                      TypeCase{"/s.css", "text/css; charset=utf-8"},
                      TypeCase{"/i.svg", "image/svg+xml"}, TypeCase{"/i.png", "image/png"},
                      TypeCase{"/p.jpg", "image/jpeg"}, TypeCase{"/p.JpEg", "image/jpeg"},
                      TypeCase{"/g.json", "application/json; charset=utf-8"},
                      TypeCase{"/f.woff2", "font/woff2"}, TypeCase{"/favicon.ico", "image/x-icon"},
                      TypeCase{"/f.woff", "application/octet-stream"},
                      TypeCase{"/archive.tar.gz", "application/octet-stream"},
                      TypeCase{"js", "application/octet-stream"},
                      TypeCase{".js", "application/javascript; charset=utf-8"}));

TEST(Marker, GoesBeforeEveryHeadEnd) {
    EXPECT_EQ(kWifiHostMarker.size(), 44U);
    EXPECT_EQ(insertWifiMarker("<html><head><title>x</title></head><body></body></html>"),
              "<html><head><title>x</title><meta name=\"orvane-wifi-host\" content=\"1\" /></head>"
              "<body></body></html>");
    // Each lower-case closing tag gets its own marker, not just the first.
    EXPECT_EQ(insertWifiMarker("a</head>b</head>"), std::string("a") +
                                                        std::string(kWifiHostMarker) + "</head>b" +
                                                        std::string(kWifiHostMarker) + "</head>");
    // Without a closing head tag the marker goes at the very start, so the page still carries it.
    EXPECT_EQ(insertWifiMarker("<p>sans tête</p>"),
              std::string(kWifiHostMarker) + "<p>sans tête</p>");
    // With the tag at the very start, inserting before it and putting the marker in front give the
    // same text.
    EXPECT_EQ(insertWifiMarker("</HEAD>"), std::string(kWifiHostMarker) + "</HEAD>");
}

class StaticFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        dist = std::filesystem::temp_directory_path() /
               ("orvane-dist-" + std::to_string(orvane::testing::currentProcessId()));
        std::filesystem::create_directories(dist / "assets");
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before a test reads it. dev.js also exists in the embedded map with other text, which
        // reveals the source that answered.
        std::ofstream(dist / "assets" / "dev.js") << "console.log(1)";
        std::ofstream(dist / "secret.txt") << "secret";
        files.distDirectory = dist;
        // Reads the map at each lookup, so a test can erase entries after SetUp. A null result
        // means the path is not embedded, and lookedUp keeps the path exactly as it was asked for.
        files.embedded = [this](std::string_view path) -> SharedText {
            lookedUp.emplace_back(path);
            const auto found = embedded.find(std::string(path));
            if (found == embedded.end()) return nullptr;
            return std::make_shared<const std::string>(found->second);
        };
    }
    void TearDown() override { std::filesystem::remove_all(dist); }

    std::filesystem::path dist;
    StaticFiles files;
    // The lone \xC3 starts a two-byte UTF-8 character that never ends; it is there to be replaced
    // when the page is served.
    std::map<std::string, std::string> embedded = {
        {"/index.html", "<html><head></head><body>\xC3</body></html>"},
        {"/assets/app.css", "body{}"},
        {"/assets/dev.js", "embarqué"}};
    std::vector<std::string> lookedUp;
};

TEST_F(StaticFilesTest, InterfacePageForPagesWithoutExtension) {
    // Only a dot in the last segment counts as an extension, so "/a.b/membres" gets the page.
    // Paths under /rejoindre-equipe/ get it even with an extension, and a GET on /api/wifi/login
    // arrives here because routing treats it as a static file.
    for (const char* path : {"/", "/rejoindre-equipe", "/rejoindre-equipe/x.js", "/membres",
                             "/a.b/membres", "/api/wifi/login"}) {
        const HttpResponse response = serveStatic(files, path);
        EXPECT_EQ(response.status, 200) << path;
        EXPECT_EQ(response.contentType, "text/html; charset=utf-8") << path;
        EXPECT_EQ(response.body, "<html><head>" + std::string(kWifiHostMarker) +
                                     "</head><body>\xEF\xBF\xBD</body></html>")
            << path;
    }
}

TEST_F(StaticFilesTest, EmbeddedFirstThenTheFolder) {
    HttpResponse response = serveStatic(files, "/assets/dev.js");
    EXPECT_EQ(response.fullBody(), "embarqué");
    EXPECT_EQ(response.contentType, "application/javascript; charset=utf-8");
    embedded.erase("/assets/dev.js");
    // With the embedded copy gone, the folder answers. The doubled slash must be reduced to one
    // before the lookup, as the last recorded path confirms.
    response = serveStatic(files, "//assets/dev.js");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.fullBody(), "console.log(1)");
    EXPECT_EQ(lookedUp.back(), "/assets/dev.js");
}

TEST_F(StaticFilesTest, MissingAndEscapingPathsAreNotFound) {
    // Moving the root down to assets leaves secret.txt just above it. "/../secret.txt" therefore
    // names a file that exists, and its 404 comes from refusing to leave the root, not from a
    // missing file.
    files.distDirectory = dist / "assets";
    for (const char* path : {"/assets/missing.css", "/../secret.txt", "/assets/../../secret.txt",
                             "/..%2fsecret.txt", "/a..b.css"}) {
        const HttpResponse response = serveStatic(files, path);
        EXPECT_EQ(response.status, 404) << path;
        EXPECT_EQ(response.contentType, "text/plain");
        EXPECT_EQ(response.body, "Not Found");
    }
    // A NUL byte would cut the file name short: such paths are never found.
    EXPECT_EQ(serveStatic(files, std::string("/index.html\0.css", 16)).status, 404);
    // The explicit length, 7 + 1 + 4 = 12, keeps the NUL and what follows in the string. Cut at
    // the NUL, the name would be /dev.js, which does exist in this root.
    EXPECT_EQ(serveStatic(files, std::string("/dev.js\0.png", 12)).status, 404);
}

TEST_F(StaticFilesTest, PageMissingEverywhere) {
    // The temporary folder has no index.html either, so both sources miss. A missing page has its
    // own message, unlike the "Not Found" of a missing asset.
    embedded.clear();
    const HttpResponse response = serveStatic(files, "/membres");
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "index.html introuvable");
}

TEST(Text, LowerCaseCoversAccents) {
    EXPECT_EQ(toLowerCase("ÉLISE Ndiaye"), "élise ndiaye");
    EXPECT_EQ(toLowerCase("ABC\xC3"), "abc\xEF\xBF\xBD");
    // Counts characters, not bytes: "aé" is two characters in three bytes, and cutting at two
    // bytes would split the é.
    EXPECT_EQ(firstCharacters("aéb", 2), "aé");
    EXPECT_EQ(firstCharacters("ab", 5), "ab");
    // ED A0 80 would encode a surrogate, which UTF-8 forbids. A0 cannot follow ED, so each of the
    // three bytes is replaced separately.
    EXPECT_EQ(toValidUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // These bytes are a valid beginning of a four-byte character, so the cut sequence gives a
    // single replacement; with its fourth byte, below, it passes unchanged.
    EXPECT_EQ(toValidUtf8("\xF0\x9F\x98"), "\xEF\xBF\xBD");
    EXPECT_EQ(toValidUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace orvane::lan
