// The server under abuse, over real TCP on 127.0.0.1: guessing floods, memory pressure, slow
// clients, overflowing versions and late replays. Clients of many machines are played from
// distinct loopback addresses (every 127.x.y.z is this host).
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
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
using testing::teamSnapshot;
using testing::timedRequest;

// Compared word for word with the server's answer, so both texts must change together.
constexpr const char* kTooManyAttempts =
    "Trop de tentatives infructueuses : patientez quelques minutes avant de réessayer.";

Json loginBody(const std::string& identifiant, const std::string& pin) {
    return {{"identifiant", identifiant}, {"pin_hash_hex", pin}};
}

testing::Reply exchange(std::uint16_t port, const std::string& source, const std::string& bytes) {
    return timedRequest(port, source, bytes, 10s).reply;
}

testing::Reply loginFrom(std::uint16_t port, const std::string& source, const Json& body) {
    return exchange(port, source, requestBytes("POST", "/api/wifi/login", body.dump()));
}

// The parse is told not to throw: a body that is not JSON gives a discarded value, which is no
// object, and so an empty text.
std::string erreur(const testing::Reply& reply) {
    const Json body = Json::parse(reply.body, nullptr, false);
    return body.is_object() ? body.value("erreur", std::string()) : std::string();
}

// Relies on the fixture's accounts having "pin-" and their identifier as PIN. Answers an empty
// text when the reply holds no token, which is why callers check it before going on.
std::string tokenOf(std::uint16_t port, const std::string& identifiant) {
    const auto reply = loginFrom(port, "127.0.0.1", loginBody(identifiant, "pin-" + identifiant));
    return Json::parse(reply.body).value("token", std::string());
}

// The same two arguments give the same body, which is how the replay tests send an operation
// twice.
Json upsertBody(const std::string& id, const std::string& opUuid) {
    return {{"type", "upsert"},
            {"table", "fideles_eglise"},
            {"op_uuid", opUuid},
            {"record", {{"id", id}, {"nom", "Fiche " + id}}}};
}

testing::Reply mutate(std::uint16_t port, const std::string& token, const Json& body) {
    return exchange(port, "127.0.0.1",
                    requestBytes("POST", "/api/wifi/mutate", body.dump(), token));
}

// --- Guessing ----------------------------------------------------------------------------

TEST_F(LanServer, FloodOfMadeUpIdentifiersDoesNotFlushTheThrottle) {
    const std::uint16_t port = startServer(teamSnapshot().dump());
    // An address that failed ten times is refused, even for another account's right PIN.
    const std::string blockedAddress = loopbackAddress(0);
    // Each failure names another identifier, so only the address can have reached its limit.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(
            loginFrom(port, blockedAddress, loginBody("inconnu-" + std::to_string(i), "x")).status,
            401);
    }
    EXPECT_EQ(loginFrom(port, blockedAddress, loginBody("paul", "pin-paul")).status, 403);

    // Guesses on Marie's PIN, each burst followed by a flood of failures on made-up
    // identifiers from hundreds of other addresses.
    int evaluated = 0;
    int next = 1;
    for (int round = 0; round < 2; ++round) {
        const std::string guesser = loopbackAddress(next++);
        // Nine guesses stay one below the limit for an address. Two rounds make 18 guesses from
        // two addresses, so only a count kept for Marie's account can stop them.
        for (int guess = 0; guess < 9; ++guess) {
            const auto reply =
                loginFrom(port, guesser, loginBody("marie", "faux-" + std::to_string(guess)));
            // This message comes from a PIN that was really compared; a throttled guess gets
            // another one and is not counted.
            if (erreur(reply) == "Code PIN incorrect.") ++evaluated;
        }
        for (int i = 0; i < 3700; ++i) {
            // Seven failures per address, so none of them reaches ten and each attempt is recorded
            // as a new failure. One round uses 529 addresses.
            if (i % 7 == 0) ++next;
            loginFrom(port, loopbackAddress(next),
                      loginBody("invente-" + std::to_string(round) + "-" + std::to_string(i), "x"));
        }
        ++next;
    }
    // Nine guesses from the first round and at most one from the second. More would mean that the
    // flood had pushed Marie's count out of the server's memory.
    EXPECT_LE(evaluated, 10);
    // The address is fresh and the PIN is right, so the refusal can only come from the account's
    // own count.
    const auto right = loginFrom(port, loopbackAddress(next), loginBody("marie", "pin-marie"));
    EXPECT_EQ(right.status, 403) << right.body;
    const auto stillBlocked = loginFrom(port, blockedAddress, loginBody("paul", "pin-paul"));
    EXPECT_EQ(stillBlocked.status, 403) << stillBlocked.body;
}

TEST_F(LanServer, SaltOfUnknownIdentifiersCountsAgainstTheAddress) {
    const std::uint16_t port = startServer(teamSnapshot().dump());
    const std::string prober = loopbackAddress(1);
    for (int i = 0; i < 10; ++i) {
        const auto reply =
            exchange(port, prober,
                     requestBytes("GET", "/api/wifi/salt?identifiant=qui" + std::to_string(i)));
        ASSERT_EQ(reply.status, 404);
    }
    // The eleventh request names a real account and is refused all the same, so the address cannot
    // go on to find out which identifiers exist.
    const auto refused =
        exchange(port, prober, requestBytes("GET", "/api/wifi/salt?identifiant=marie"));
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(erreur(refused), kTooManyAttempts);
    // Salt requests and logins share one count per address.
    EXPECT_EQ(loginFrom(port, prober, loginBody("marie", "pin-marie")).status, 403);
    // Another machine is not concerned.
    EXPECT_EQ(
        exchange(port, loopbackAddress(2), requestBytes("GET", "/api/wifi/salt?identifiant=marie"))
            .status,
        200);
}

// --- Memory ------------------------------------------------------------------------------

TEST_F(LanServer, TrickledBodiesStayWithinTheMemoryBudget) {
    const std::uint16_t port = startServer(teamSnapshot().dump());
    const std::string token = tokenOf(port, "marie");
    ASSERT_FALSE(token.empty());
    const std::string head = "POST /api/wifi/mutate HTTP/1.1\r\nAuthorization: Bearer " + token +
                             "\r\nContent-Length: 4194304\r\n\r\n";
    const std::string piece(65536, 'x');
    const std::size_t before = testing::residentBytes();

    // A hundred bodies of 4 MiB arrive in pieces, each one byte short of its end.
    std::vector<Client> clients;
    for (int i = 0; i < 100; ++i) {
        // Ten connections per address, well under the 32 that one address may hold, so that the
        // memory budget is what gets tested.
        Client& client = clients.emplace_back(port, loopbackAddress(i / 10));
        ASSERT_TRUE(client.connected());
        bool open = client.send(head);
        // Sends 63 pieces of 65536 bytes; the shortened one after the loop brings the total to
        // 4194303, so the server keeps waiting for the last byte.
        for (std::size_t sent = 0; open && sent + piece.size() < 4194304; sent += piece.size()) {
            open = client.send(piece);
        }
        if (open) client.send(piece.substr(0, piece.size() - 1));
    }
    // Leaves the server time to take in what is still in the sockets before the memory is
    // measured.
    std::this_thread::sleep_for(300ms);
    const std::size_t held = testing::residentBytes();
    // Kept whole, the bodies would take about 400 MiB.
    EXPECT_LT(held - before, 128U * 1024 * 1024)
        << "resident memory grew by " << (held - before) / (1024 * 1024) << " MiB";

    int unavailable = 0;
    for (Client& client : clients) {
        std::string answer;
        client.readAvailable(answer);
        if (parseReply(answer).status == 503) ++unavailable;
    }
    // Shows that the budget was really reached; without a refusal the memory check would prove
    // little.
    EXPECT_GT(unavailable, 0);
    clients.clear();
    // The budget comes back once the server has seen the clients go.
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    while (status != 200 && std::chrono::steady_clock::now() - start < 10s) {
        // Repeated with the same operation identifier until the server has released the memory of
        // the closed connections; a 503 means that it has not yet.
        status = mutate(port, token, upsertBody("f-9", "op-apres")).status;
        if (status == 503) std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(status, 200);
}

TEST_F(LanServer, BodiesAreNotReadWhereTheyCannotBeUsed) {
    const std::uint16_t port = startServer(teamSnapshot().dump());
    // Sends the head alone. A server that waited for the body would use up the 1500 ms, so an
    // answer within 1000 ms shows that it decided on the head.
    const auto headOnly = [&](const std::string& head) {
        return timedRequest(port, loopbackAddress(3), head, 1500ms);
    };
    // No session, or an unknown one: 401 at once, without waiting for the 4 MiB announced.
    const auto missing =
        headOnly("POST /api/wifi/mutate HTTP/1.1\r\nContent-Length: 4194304\r\n\r\n");
    EXPECT_EQ(missing.reply.status, 401);
    EXPECT_EQ(erreur(missing.reply), "Jeton de session manquant.");
    EXPECT_LT(missing.elapsed, 1000ms);
    const auto unknown = headOnly("POST /api/wifi/mutate HTTP/1.1\r\nAuthorization: Bearer " +
                                  std::string(64, 'b') + "\r\nContent-Length: 4194304\r\n\r\n");
    EXPECT_EQ(unknown.reply.status, 401);
    EXPECT_EQ(erreur(unknown.reply), "Session inconnue ou expirée.");
    EXPECT_LT(unknown.elapsed, 1000ms);
    // Joining and logging in take at most 16 KiB.
    const auto tooLarge =
        headOnly("POST /api/wifi/login HTTP/1.1\r\nContent-Length: 16385\r\n\r\n");
    EXPECT_EQ(tooLarge.reply.status, 413);
    EXPECT_LT(tooLarge.elapsed, 1000ms);
    Json padded = loginBody("marie", "pin-marie");
    // 18 is what the new member adds around its value: a comma, "device_label" in quotes (14), a
    // colon and two quotes. The body then measures 16384 bytes, the largest accepted.
    padded["device_label"] = std::string(16384 - padded.dump().size() - 18, 'a');
    ASSERT_EQ(padded.dump().size(), 16384U);
    EXPECT_EQ(loginFrom(port, loopbackAddress(4), padded).status, 200);
}

// --- Slow clients ------------------------------------------------------------------------

TEST_F(LanServer, SlowConnectionsDoNotDenyService) {
    // The server runs in the test's own process, so each connection takes two descriptors, about
    // 2200 for the slow clients alone.
    ASSERT_GE(testing::raiseOpenFileLimit(8192), 4096U);
    const std::uint16_t port = startServer();
    std::vector<Client> slow;
    slow.reserve(1100);
    for (int i = 0; i < 1100; ++i) {
        // 25 connections per address, under the limit of 32, so the server keeps them. No head is
        // ever finished.
        slow.emplace_back(port, loopbackAddress(i / 25)).send("GET /api/wifi/info HTTP/1.1\r\nX-");
    }
    for (int i = 0; i < 12; ++i) {
        // These addresses hold no slow connection, so a refusal could not come from the limit per
        // address.
        const auto answered = timedRequest(port, loopbackAddress(5000 + i),
                                           requestBytes("GET", "/api/wifi/info"), 1000ms);
        EXPECT_EQ(answered.reply.status, 200) << i;
        EXPECT_LT(answered.elapsed, 1000ms) << i;
    }
}

TEST_F(LanServer, OneAddressHoldsAtMostThirtyTwoConnections) {
    const std::uint16_t port = startServer();
    const std::string crowded = loopbackAddress(7);
    std::vector<Client> clients;
    for (int i = 0; i < 40; ++i) clients.emplace_back(port, crowded).send("GET / HTTP/1.1\r\n");
    std::this_thread::sleep_for(200ms);
    int closed = 0;
    for (Client& client : clients) closed += client.closedByServer(0ms) ? 1 : 0;
    // 40 opened less the 32 allowed. The limit holds for this address alone, as the next request
    // shows.
    EXPECT_EQ(closed, 8);
    EXPECT_EQ(exchange(port, loopbackAddress(8), requestBytes("GET", "/api/wifi/info")).status,
              200);
}

TEST_F(LanServer, RequestsMustArriveWithinTheirDeadlines) {
    // Shortened deadlines keep the test brief; they leave the other options of the fixture as they
    // are.
    WifiRuntimeOptions quick = options();
    quick.limits.headDeadline = 600ms;
    quick.limits.transferGrace = 300ms;
    const std::uint16_t port = startServer(quick, testing::baseSnapshot().dump());
    // A head trickled a line every 100 ms keeps the connection busy but not past its deadline.
    Client trickler(port, loopbackAddress(9));
    trickler.send("GET /api/wifi/info HTTP/1.1\r\n");
    const auto start = std::chrono::steady_clock::now();
    bool closed = false;
    while (!closed && std::chrono::steady_clock::now() - start < 3s) {
        // Each line is new data, so a deadline that started again at every read would not end this
        // connection.
        trickler.send("X-Lent: a\r\n");
        closed = trickler.closedByServer(100ms);
    }
    EXPECT_TRUE(closed);
    // The deadline of 600 ms, with slack for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    std::string answer;
    trickler.readAvailable(answer);
    // A head that comes too late gets no answer, just the end of the connection.
    EXPECT_EQ(answer, "");

    // A body has time in proportion to its size (here 300 ms + 16 000 bytes at 32 KiB/s):
    // trickled ten bytes at a time, it stops being read after about 790 ms and is handled
    // with what arrived.
    Client slowBody(port, loopbackAddress(10));
    slowBody.send("POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Length: 16000\r\n\r\n{\"code\":");
    const auto bodyStart = std::chrono::steady_clock::now();
    std::string reply;
    while (reply.empty() && std::chrono::steady_clock::now() - bodyStart < 10s) {
        // At ten bytes per 100 ms the body would need about 160 s, so only the deadline can bring
        // the reply. Spaces leave the JSON unfinished.
        slowBody.send("          ");
        std::this_thread::sleep_for(100ms);
        slowBody.readAvailable(reply);
    }
    EXPECT_EQ(parseReply(reply).status, 404);
    // Later than the fixed 300 ms, so the size of the body did count.
    EXPECT_GT(std::chrono::steady_clock::now() - bodyStart, 600ms);
    EXPECT_LT(std::chrono::steady_clock::now() - bodyStart, 3s);
}

Json largeSnapshot() {
    Json snapshot = teamSnapshot();
    Json tables = Json::object();
    // Five tables of 5000 records with 500 characters of filler each: 12.5 MB before names and
    // punctuation.
    for (const char* table : {"fideles_eglise", "cultes_evenements", "dimes_offrandes",
                              "materiel_eglise", "caisse_eglise"}) {
        Json records = Json::array();
        for (int i = 0; i < 5000; ++i) {
            records.push_back({{"id", std::string(table) + "-" + std::to_string(i)},
                               {"version_enregistrement", 1},
                               {"nom_complet", "Membre numéro " + std::to_string(i)},
                               {"observations", std::string(500, 'x')}});
        }
        tables[table] = std::move(records);
    }
    snapshot["tables"] = std::move(tables);
    return snapshot;
}

TEST_F(LanServer, SlowSnapshotReadersDoNotDelayInfo) {
    ASSERT_GE(testing::raiseOpenFileLimit(4096), 1024U);
    const std::uint16_t port = startServer(largeSnapshot().dump());
    const std::string token = tokenOf(port, "marie");
    ASSERT_FALSE(token.empty());

    // A hundred phones take the 13 MB snapshot, reading 4 KiB every 50 ms.
    std::vector<Client> readers;
    for (int i = 0; i < 100; ++i) {
        // Four addresses with 25 readers each, under the limit per address.
        readers.emplace_back(port, loopbackAddress(20 + i / 25), 4096)
            .send(requestBytes("GET", "/api/wifi/snapshot", "", token));
    }
    std::atomic<bool> reading{true};
    std::thread slowReading([&] {
        while (reading.load()) {
            for (Client& reader : readers) {
                std::string discarded;
                // 4 KiB every 50 ms is about 80 KiB/s. The snapshot would take more than two
                // minutes, so all the transfers are still under way when the information is
                // requested.
                reader.readAvailable(discarded, 4096);
            }
            std::this_thread::sleep_for(50ms);
        }
    });
    std::this_thread::sleep_for(1s);
    for (int i = 0; i < 5; ++i) {
        const auto answered = timedRequest(port, loopbackAddress(60 + i),
                                           requestBytes("GET", "/api/wifi/info"), 1000ms);
        EXPECT_EQ(answered.reply.status, 200) << i;
        EXPECT_LT(answered.elapsed, 1000ms) << i;
    }
    reading.store(false);
    // Joined before `readers` goes out of scope, since the thread works on it by reference.
    slowReading.join();
}

// --- Versions and replays ----------------------------------------------------------------

TEST_F(LanServer, VersionsBeyondTheSafeIntegerRangeAreRefused) {
    const std::uint16_t port = startServer(teamSnapshot().dump());
    const std::string token = tokenOf(port, "marie");
    int op = 0;
    const auto upsertWith = [&](const Json& baseVersion, bool force = false) {
        // A new operation identifier each time; with a repeated one the server would answer as for
        // a replay and not look at the version.
        Json body = upsertBody("f-1", "op-version-" + std::to_string(op++));
        body["base_version"] = baseVersion;
        if (force) body["force"] = true;
        return mutate(port, token, body);
    };
    // 18446744073709551615 would become -1 in a signed 64-bit number. 9007199254740992 is 2^53,
    // one more than the largest integer that JavaScript holds safely. The rest are negative,
    // fractional, of the wrong type or far too large.
    for (const Json& invalid : {Json(18446744073709551615ULL), Json(9007199254740992ULL), Json(-1),
                                Json(1.5), Json("2"), Json(Json::array()), Json(1e300)}) {
        const auto reply = upsertWith(invalid);
        EXPECT_EQ(reply.status, 400) << invalid.dump();
        EXPECT_EQ(erreur(reply), "Version de base invalide.") << invalid.dump();
    }
    // Nothing wrapped: the stored version is still 1, and a stale base is a conflict.
    const Json snapshot = Json::parse(
        exchange(port, "127.0.0.1", requestBytes("GET", "/api/wifi/snapshot", "", token)).body);
    EXPECT_EQ(snapshot["tables"]["fideles_eglise"][0]["version_enregistrement"], 1);
    // Raises the stored version to 2, which makes the same base stale in the next line.
    ASSERT_EQ(upsertWith(1).status, 200);
    EXPECT_EQ(upsertWith(1).status, 409);

    // The largest safe version can be reached, never passed.
    const auto highest = upsertWith(9007199254740990ULL, true);
    ASSERT_EQ(highest.status, 200);
    EXPECT_EQ(Json::parse(highest.body)["record"]["version_enregistrement"], 9007199254740991ULL);
    // This base is itself a safe integer, but the version after it would not be.
    const auto beyond = upsertWith(9007199254740991ULL, true);
    EXPECT_EQ(beyond.status, 400);
}

TEST_F(LanServer, ReplayAfterTwoThousandNewerOperationsIsIdempotent) {
    std::uint16_t port = startServer(teamSnapshot().dump());
    const std::string token = tokenOf(port, "marie");
    const Json first = upsertBody("f-1", "op-premiere");
    ASSERT_EQ(mutate(port, token, first).status, 200);
    // These go to another record, so the first operation remains the last one applied to "f-1".
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(mutate(port, token, upsertBody("f-2", "op-" + std::to_string(i))).status, 200);
    }
    // The first operation and the 2000 that follow. The pull also empties the queue, so whatever
    // appears there later comes from a replay.
    ASSERT_EQ(Json::parse(runtime->pullMutations())["mutations"].size(), 2001U);

    const auto replay = mutate(port, token, first);
    ASSERT_EQ(replay.status, 200);
    EXPECT_EQ(Json::parse(replay.body)["idempotent"], true);
    // The replay was answered as a success but not queued a second time.
    EXPECT_TRUE(Json::parse(runtime->pullMutations())["mutations"].empty());

    // After a restart too: the applied operations come back from the disk.
    runtime.reset();
    port = startServer(teamSnapshot().dump());
    // The first operation, then the oldest and the newest of the 2000. The token from before the
    // restart is used again, so the sessions must come back as well.
    for (const Json& again : {first, upsertBody("f-2", "op-0"), upsertBody("f-2", "op-1999")}) {
        const auto replayed = mutate(port, token, again);
        ASSERT_EQ(replayed.status, 200);
        EXPECT_EQ(Json::parse(replayed.body)["idempotent"], true) << again.dump();
    }
    EXPECT_TRUE(Json::parse(runtime->pullMutations())["mutations"].empty());
}

// --- Smaller points ----------------------------------------------------------------------

TEST_F(LanServer, HeadAnswersCarryNoBody) {
    const std::uint16_t port = startServer();
    const auto get = testing::request(port, "GET", "/assets/app.css");
    const auto head = testing::request(port, "HEAD", "/assets/app.css");
    EXPECT_EQ(head.status, 200);
    // The heads must be equal in full, so a HEAD announces the same headers as the GET.
    EXPECT_EQ(head.head, get.head);
    EXPECT_EQ(head.body, "");
    EXPECT_EQ(testing::request(port, "HEAD", "/membres").body, "");
}

TEST_F(LanServer, StateFileIsWrittenThroughAFreshOwnerOnlyFile) {
    const std::uint16_t port = startServer(teamSnapshot().dump());
    // Something planted where a temporary file could be expected must not be written through.
    std::filesystem::create_directories(stateFolder());
    // The stream closes at the end of the statement, so the text is on disk before the login makes
    // the server save.
    std::ofstream(folder / "victime.txt") << "intact";
#ifdef _WIN32
    // Links need privileges on Windows: a plain file stands where a temporary could be.
    std::ofstream(stateFolder() / "wifi_state.json.tmp") << "intact";
#else
    // Writing to this name would follow the link and overwrite victime.txt.
    std::filesystem::create_symlink(folder / "victime.txt", stateFolder() / "wifi_state.json.tmp");
#endif
    // Opening a session changes the state, which makes the server write its file.
    ASSERT_FALSE(tokenOf(port, "marie").empty());

    std::ifstream victim(folder / "victime.txt");
    std::stringstream content;
    content << victim.rdbuf();
    EXPECT_EQ(content.str(), "intact");
    const auto path = stateFolder() / "wifi_state.json";
    // `symlink_status` does not follow links, so the planted link moved to the final name would be
    // noticed.
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
#ifndef _WIN32
    // Windows files take the permissions of the user's own folder.
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask removes the bits of the file type and leaves the permissions: reading and writing
    // for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600U);
#endif
    std::ifstream saved(path);
    std::stringstream text;
    text << saved.rdbuf();
    // The file must hold the one session opened above, which shows that the save took place
    // despite the planted name.
    EXPECT_EQ(Json::parse(text.str())["sessions"].size(), 1U);
}

}  // namespace
}  // namespace orvane::lan
