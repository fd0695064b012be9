/*
 * Exercises the HTTP text layer without a socket: parsing a request head, looking up query and
 * cookie values, validating the announced body length and serializing a response. Parsing is
 * expected to be strict, and a malformed or ambiguous head gives no request at all rather than a
 * best guess.
 */
#include "window/http_message.h"

#include <gtest/gtest.h>

namespace orvane::window {
namespace {

TEST(HttpMessage, ReadsTheRequestLineAndHeaders) {
    const auto request = parseHead(
        "GET /__orvane__/lancement?code=ab12&x=1 HTTP/1.1\r\nHost: 127.0.0.1:47810\r\n"
        "Cookie:  a=1; orvane_fenetre=s3cr3t \r\nAccept: text/html\r\nAccept: */*");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->path, "/__orvane__/lancement");
    EXPECT_EQ(request->query, "code=ab12&x=1");
    EXPECT_EQ(*request->header("host"), "127.0.0.1:47810");
    EXPECT_EQ(*request->header("cookie"), "a=1; orvane_fenetre=s3cr3t");
    EXPECT_EQ(*request->header("accept"), "text/html, */*");
    // header returns a pointer, null when the field is absent, so callers must check it before
    // dereferencing. Lookups here use lower-case names although the request wrote them
    // capitalised.
    EXPECT_EQ(request->header("origin"), nullptr);
    EXPECT_EQ(queryValue(request->query, "code"), "ab12");
    EXPECT_EQ(queryValue(request->query, "absent"), std::nullopt);
    EXPECT_EQ(cookieValue(*request->header("cookie"), "orvane_fenetre"), "s3cr3t");
    // A cookie whose name merely begins with the wanted one must not match.
    EXPECT_EQ(cookieValue("orvane_fenetre_x=1; y=2", "orvane_fenetre"), std::nullopt);
}

TEST(HttpMessage, RefusesWhatCouldBeReadTwoWays) {
    // Repeating Host, Origin, Cookie or Content-Length is refused, unlike the repeated Accept
    // above, because the values cannot be merged without choosing one. The other cases break the
    // header syntax, the method, the target or the protocol name.
    for (const char* head : {
             "GET / HTTP/1.1\r\nHost: 127.0.0.1:1\r\nHost: evil.example",
             "GET / HTTP/1.1\r\nOrigin: http://a\r\nOrigin: http://b",
             "GET / HTTP/1.1\r\nCookie: a=1\r\nCookie: b=2",
             "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2",
             "GET / HTTP/1.1\r\nsans deux-points",
             "GET / HTTP/1.1\r\n: sans nom",
             "GET / HTTP/1.1\r\nHo st: x",
             "GET /",
             "GET  HTTP/1.1",
             "GET http://evil.example/ HTTP/1.1",
             "G\xC3\x89T / HTTP/1.1",
             "GET / SPDY/3",
             "",
         }) {
        EXPECT_FALSE(parseHead(head).has_value()) << head;
    }
}

TEST(HttpMessage, BodyLengthIsPlainDigitsWithinTheLimit) {
    const auto lengthOf = [](const char* value) {
        // A null value stands for a request with no Content-Length, which counts as an empty body;
        // a header that is present but empty is refused.
        Request request;
        if (value != nullptr) request.headers["content-length"] = value;
        return announcedBodyLength(request, 1000);
    };
    EXPECT_EQ(lengthOf(nullptr), 0u);
    EXPECT_EQ(lengthOf("0"), 0u);
    EXPECT_EQ(lengthOf("1000"), 1000u);
    // With a limit of 1000, 1000 passes and 1001 does not. The twenty-digit value exceeds what 64
    // bits can hold, so it must be rejected rather than wrap round to a small number.
    for (const char* refused : {"1001", "+5", "-1", "1e3", "", "99999999999999999999", " 5"}) {
        EXPECT_EQ(lengthOf(refused), std::nullopt) << refused;
    }
}

TEST(HttpMessage, AnswersCloseTheConnectionAndHeadLeavesTheBodyOut) {
    Response response{200, "text/plain; charset=utf-8", {{"X-Un", "1"}}, "corps"};
    EXPECT_EQ(serialize(response, false),
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
              "5\r\nX-Un: 1\r\nConnection: close\r\n\r\ncorps");
    // With the flag set the body is dropped, but Content-Length still says 5, the size the full
    // answer would have.
    EXPECT_EQ(serialize(response, true),
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
              "5\r\nX-Un: 1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(
        serialize({303, "text/plain", {}, ""}, false).starts_with("HTTP/1.1 303 See Other"));
}

}  // namespace
}  // namespace orvane::window
