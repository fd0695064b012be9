// Devices waiting for a change: GET /api/wifi/info?attendre_revision=N is held, without a
// thread, until the server's revision moves on (a pushed snapshot, a collaborator's change) or
// the wait ends; over real TCP on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "http_client.h"
#include "server_fixture.h"

namespace orvane::lan {
namespace {

using namespace std::chrono_literals;
using testing::Client;
using testing::LanServer;
using testing::loopbackAddress;
using testing::parseReply;
using testing::requestBytes;
using testing::timedRequest;
using Clock = std::chrono::steady_clock;

// Parsing without exceptions turns a body that is not JSON into a value that is no object, so a
// broken reply, like one with no "revision" field, reads as revision 0.
std::uint64_t revisionOf(const testing::Reply& reply) {
    const Json body = Json::parse(reply.body, nullptr, false);
    return body.is_object() ? body.value("revision", std::uint64_t{0}) : 0;
}

// Leaves out attendre_revision, so the server answers at once with the revision it holds; the
// tests take this as the starting point for their waits.
std::uint64_t currentRevision(std::uint16_t port) {
    return revisionOf(
        timedRequest(port, "127.0.0.1", requestBytes("GET", "/api/wifi/info"), 5s).reply);
}

std::string waitFor(std::uint64_t revision) {
    return requestBytes("GET", "/api/wifi/info?attendre_revision=" + std::to_string(revision));
}

// Whether the server has answered or closed without waiting.
bool answeredYet(Client& client) {
    std::string received;
    // A false return counts as an answer just as received bytes do: the result is false only while
    // the connection is open and silent.
    return !client.readAvailable(received) || !received.empty();
}

// Two calls with different names give snapshots that differ in a single field of the first member,
// enough for a push to count as a change.
Json withMember(const std::string& name) {
    Json snapshot = testing::teamSnapshot();
    snapshot["tables"]["fideles_eglise"][0]["nom"] = name;
    return snapshot;
}

TEST_F(LanServer, AWaitingDeviceLearnsOfAPushedSnapshotAtOnce) {
    const std::uint16_t port = startServer(withMember("Yao").dump());
    const std::uint64_t held = currentRevision(port);
    // Zero is what revisionOf gives for an unreadable reply, so the test stops here rather than
    // wait on a meaningless number.
    ASSERT_GT(held, 0U);
    Client waiting(port, "127.0.0.1");
    ASSERT_TRUE(waiting.send(waitFor(held)));
    // Leaves the request time to arrive and be held. If the push came first, the request would
    // name a past revision and be answered at once, and the test would pass without any waiting.
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(answeredYet(waiting));

    // Taken before the push, so the one-second bound covers the update itself as well as the
    // delivery to the waiting device.
    const auto pushed = Clock::now();
    ASSERT_TRUE(runtime->updateSnapshot(withMember("Yao Kouassi").dump()));
    const auto reply = parseReply(waiting.readAll(3s));
    EXPECT_LT(Clock::now() - pushed, 1s);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(revisionOf(reply), held + 1);
}

TEST_F(LanServer, AWaitingDeviceLearnsOfAnotherDevicesChange) {
    const std::uint16_t port = startServer(testing::teamSnapshot().dump());
    const std::uint64_t held = currentRevision(port);
    Client waiting(port, loopbackAddress(1));
    ASSERT_TRUE(waiting.send(waitFor(held)));

    const Json login = {{"identifiant", "marie"}, {"pin_hash_hex", "pin-marie"}};
    const auto logged = timedRequest(port, loopbackAddress(2),
                                     requestBytes("POST", "/api/wifi/login", login.dump()), 5s);
    const std::string token = Json::parse(logged.reply.body).value("token", std::string());
    // A refused login has no token field and gives an empty string; stopping here keeps the
    // failure from showing up later as a rejected change.
    ASSERT_FALSE(token.empty());
    const Json change = {{"type", "upsert"},
                         {"table", "fideles_eglise"},
                         {"op_uuid", "op-attente-1"},
                         {"base_version", 1},
                         {"record", {{"id", "f-1"}, {"nom", "Yao Kouassi"}}}};
    const auto changed = Clock::now();
    ASSERT_EQ(timedRequest(port, loopbackAddress(2),
                           requestBytes("POST", "/api/wifi/mutate", change.dump(), token), 5s)
                  .reply.status,
              200);
    const auto reply = parseReply(waiting.readAll(3s));
    EXPECT_LT(Clock::now() - changed, 1s);
    EXPECT_EQ(revisionOf(reply), held + 1);
}

TEST_F(LanServer, OnlyAWaitForTheCurrentRevisionIsHeld) {
    const std::uint16_t port = startServer();
    const std::uint64_t current = currentRevision(port);
    // With a current revision of 7, the first two queries name 6 and 12. Then come an empty value,
    // a negative one, one with a trailing letter, one too large for 64 bits, and the right number
    // under another parameter name.
    for (const std::string& query :
         {std::string("attendre_revision=") + std::to_string(current - 1),
          std::string("attendre_revision=") + std::to_string(current + 5),
          std::string("attendre_revision="), std::string("attendre_revision=-1"),
          std::string("attendre_revision=1x"),
          std::string("attendre_revision=99999999999999999999999"),
          std::string("revision=") + std::to_string(current)}) {
        const auto answered =
            timedRequest(port, "127.0.0.1", requestBytes("GET", "/api/wifi/info?" + query), 2s);
        EXPECT_EQ(answered.reply.status, 200) << query;
        EXPECT_EQ(revisionOf(answered.reply), current) << query;
        EXPECT_LT(answered.elapsed, 1000ms) << query;
    }
    // Another route naming the current revision is not held either.
    const auto page = timedRequest(
        port, "127.0.0.1",
        requestBytes("GET", "/index.html?attendre_revision=" + std::to_string(current)), 2s);
    EXPECT_EQ(page.reply.status, 200);
    EXPECT_LT(page.elapsed, 1000ms);
}

TEST_F(LanServer, AWaitEndsWithTheRevisionUnchanged) {
    WifiRuntimeOptions quick = options();
    // Short enough for the wait to run out well within the request's five-second limit.
    quick.limits.changeWait = 500ms;
    const std::uint16_t port = startServer(quick, testing::baseSnapshot().dump());
    const std::uint64_t held = currentRevision(port);
    const auto answered = timedRequest(port, "127.0.0.1", waitFor(held), 5s);
    EXPECT_EQ(answered.reply.status, 200);
    EXPECT_EQ(revisionOf(answered.reply), held);
    // The lower bound shows that the request really was held, with 50 ms of slack under the 500 ms
    // wait for timer differences.
    EXPECT_GE(answered.elapsed, 450ms);
    EXPECT_LT(answered.elapsed, 2000ms);
}

TEST_F(LanServer, WaitingDevicesHoldNoThread) {
    WifiRuntimeOptions few = options();
    // Two threads and two queue places against forty waiting devices: if each wait kept a thread,
    // the plain requests below would find none free.
    few.limits.maxHandlerThreads = 2;
    few.limits.maxQueuedRequests = 2;
    const std::uint16_t port = startServer(few, withMember("Yao").dump());
    const std::uint64_t held = currentRevision(port);
    // Kept apart from the others in an optional, so that reset() can destroy this one client, in
    // the middle of its wait, before the push.
    std::optional<Client> quitter(std::in_place, port, loopbackAddress(40));
    quitter->send(waitFor(held));
    std::vector<Client> waiting;
    for (int i = 0; i < 39; ++i) {
        waiting.emplace_back(port, loopbackAddress(i)).send(waitFor(held));
    }
    std::this_thread::sleep_for(300ms);
    // One more request than there are handler threads, each from an address argument no waiting
    // device uses.
    for (int i = 0; i < 3; ++i) {
        const auto answered = timedRequest(port, loopbackAddress(100 + i),
                                           requestBytes("GET", "/api/wifi/info"), 1000ms);
        EXPECT_EQ(answered.reply.status, 200) << i;
    }
    // A device that gives up is forgotten; the others all learn of the change.
    quitter.reset();
    ASSERT_TRUE(runtime->updateSnapshot(withMember("Yao Kouassi").dump()));
    int told = 0;
    // Clients are read in turn, each with its own five seconds; a reply that came earlier stays in
    // its socket until read.
    for (Client& client : waiting) {
        const auto reply = parseReply(client.readAll(5s));
        told += reply.status == 200 && revisionOf(reply) == held + 1 ? 1 : 0;
    }
    EXPECT_EQ(told, 39);
}

}  // namespace
}  // namespace orvane::lan
