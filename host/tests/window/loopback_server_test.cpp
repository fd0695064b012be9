/*
 * Runs the real loopback server against a raw TCP client, covering whole bodies, refusals, a port
 * conflict and shutdown during an answer. The client sends its bytes and reads until the
 * connection ends, while the handler echoes what it received, so the answer text shows how the
 * request was understood. Most tests ask for port 0 and read back the port the system assigned.
 */
#include "window/loopback_server.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "support/raw_socket.h"

namespace orvane::window {
namespace {

using namespace std::chrono_literals;
using orvane::testing::RawSocket;

// Sends bytes to the server and reads until it closes.
std::string talkTo(std::uint16_t port, const std::string& bytes) {
    const RawSocket socket = orvane::testing::openTcpSocket();
    // Without a time limit, a server that never closes the connection would hang the test run
    // instead of failing an expectation.
    orvane::testing::setSocketTimeouts(socket, 15s, 15s);
    if (!orvane::testing::connectRawSocket(socket,
                                           orvane::testing::ipv4Endpoint(INADDR_LOOPBACK, port))) {
        orvane::testing::closeRawSocket(socket);
        return "pas de connexion";
    }
    std::size_t sent = 0;
    // One send may accept only part of the bytes, so the loop resumes from the offset reached. A
    // failed send leaves the loop without returning, because the server may already have answered
    // and closed.
    while (sent < bytes.size()) {
        const long count =
            orvane::testing::sendSome(socket, bytes.data() + sent, bytes.size() - sent);
        if (count <= 0) break;
        sent += static_cast<std::size_t>(count);
    }
    std::string received;
    std::array<char, 65536> chunk{};
    // The end of the answer is the end of the connection, not Content-Length. A count of zero or
    // less, which includes a read timeout, ends the loop and keeps what has arrived.
    for (;;) {
        const long count = orvane::testing::receiveSome(socket, chunk.data(), chunk.size());
        if (count <= 0) break;
        received.append(chunk.data(), static_cast<std::size_t>(count));
    }
    orvane::testing::closeRawSocket(socket);
    return received;
}

// Answers with what it saw of the request.
Response describe(const Request& request) {
    // The body reads path|query|body size, so "GET /a/b?c=1" without a body gives "/a/b|c=1|0".
    return Response{200,
                    "text/plain; charset=utf-8",
                    {{"X-Methode", request.method}},
                    request.path + "|" + request.query + "|" + std::to_string(request.body.size())};
}

TEST(LoopbackServer, AnswersOneRequestPerConnectionWithItsWholeBody) {
    auto server = LoopbackServer::start(0, describe);
    ASSERT_TRUE(server.ok()) << server.error();
    const auto port = server.value()->port();
    EXPECT_NE(port, 0);

    const auto answer = talkTo(port, "GET /a/b?c=1 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
    EXPECT_TRUE(answer.ends_with("\r\n\r\n/a/b|c=1|0")) << answer;
    EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos);

    // A body of several megabytes, larger than any single read.
    const std::string body(3 * 1024 * 1024 + 7, 'b');
    // The body is 3145735 bytes long, and the size echoed at the end proves that the handler ran
    // only once the whole body had been gathered.
    const auto posted = talkTo(port, "POST /__orvane__/commande HTTP/1.1\r\nContent-Length: " +
                                         std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_TRUE(posted.ends_with("|" + std::to_string(body.size()))) << posted.substr(0, 200);

    const auto head = talkTo(port, "HEAD / HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(head.ends_with("\r\n\r\n")) << head;
    // The suppressed body would have been "/||0", four characters, which is the length that must
    // still be announced.
    EXPECT_NE(head.find("Content-Length: 4\r\n"), std::string::npos);
}

TEST(LoopbackServer, RefusesBrokenOversizedAndTooLargeRequests) {
    auto server = LoopbackServer::start(0, describe);
    ASSERT_TRUE(server.ok()) << server.error();
    const auto port = server.value()->port();
    EXPECT_TRUE(talkTo(port, "BONJOUR\r\n\r\n").starts_with("HTTP/1.1 400 "));
    EXPECT_TRUE(talkTo(port, "GET / HTTP/1.1\r\nX: " + std::string(20000, 'x') + "\r\n\r\n")
                    .starts_with("HTTP/1.1 400 "));
    // No body follows the head, so the 413 has to come from the announced length alone, before any
    // attempt to read that much.
    EXPECT_TRUE(talkTo(port, "POST / HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n")
                    .starts_with("HTTP/1.1 413 "));
    // A client that goes away before its head is whole gets nothing, and the server goes on.
    EXPECT_EQ(talkTo(port, "GET / HT"), "");
    EXPECT_TRUE(talkTo(port, "GET / HTTP/1.1\r\n\r\n").starts_with("HTTP/1.1 200 "));
}

TEST(LoopbackServer, APortAlreadyHeldIsReportedWithTheSystemText) {
    auto first = LoopbackServer::start(0, describe);
    ASSERT_TRUE(first.ok()) << first.error();
    // The first server is still alive here and holds the port, which is what makes the second
    // start fail.
    auto second = LoopbackServer::start(first.value()->port(), describe);
    ASSERT_FALSE(second.ok());
    EXPECT_NE(second.error().find("os error"), std::string::npos) << second.error();
}

TEST(LoopbackServer, StoppingWaitsForTheAnswerUnderWay) {
    std::atomic<bool> answered{false};
    auto server = LoopbackServer::start(0, [&answered](const Request& request) {
        // The handler takes 300 ms and the server is stopped after about 100 ms, so the stop
        // normally falls in the middle of the answer. The flag is atomic because the handler sets
        // it while the test thread is running.
        std::this_thread::sleep_for(300ms);
        answered = true;
        return describe(request);
    });
    ASSERT_TRUE(server.ok());
    const auto port = server.value()->port();
    std::string answer;
    std::thread client([&] { answer = talkTo(port, "GET /lent HTTP/1.1\r\n\r\n"); });
    std::this_thread::sleep_for(100ms);
    // Destroying the server must block until the handler has finished; otherwise the flag would
    // still be false on the next line.
    server.value().reset();
    EXPECT_TRUE(answered);
    // The client thread writes answer, so it must be joined before the string is read.
    client.join();
    EXPECT_TRUE(answer.ends_with("/lent||0")) << answer;
}

}  // namespace
}  // namespace orvane::window
