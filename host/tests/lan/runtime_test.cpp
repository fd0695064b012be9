/*
 * Drives WifiRuntime as its two sides see it: collaborators talk HTTP to the loopback port, while
 * the main device calls the runtime directly or through the command registry. A login yields a
 * token, which the snapshot and mutate requests then carry; accepted changes wait in the runtime
 * until pullMutations() collects them, and updateSnapshot() brings the main device's data back.
 * The LanServer fixture supplies the options, the data folder and the runtime. Restart tests
 * destroy the runtime and build another from the same options, so what survives comes from saved
 * state or from the snapshot given to start().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "http_client.h"
#include "lan/local_address.h"
#include "lan/shared_state.h"
#include "lan/wifi_commands.h"
#include "lan/wifi_runtime.h"
#include "server_fixture.h"
#include "support/raw_socket.h"

namespace orvane::lan {
namespace {

using testing::baseSnapshot;
using testing::freeLoopbackPort;
using testing::LanServer;
using testing::request;
using testing::sendAndRead;

// Occupies a loopback port, as another program would.
class PortHolder {
  public:
    explicit PortHolder(std::uint16_t port) : fd_(orvane::testing::openTcpSocket()) {
        // Listening as well as binding makes the port taken in the way a running server takes it.
        // bound() is true only when both steps worked, and the port stays occupied until the
        // holder is destroyed.
        bound_ = orvane::testing::bindRawSocket(
                     fd_, orvane::testing::ipv4Endpoint(INADDR_LOOPBACK, port)) &&
                 ::listen(fd_, 1) == 0;
    }
    ~PortHolder() { orvane::testing::closeRawSocket(fd_); }
    bool bound() const { return bound_; }

  private:
    orvane::testing::RawSocket fd_;
    bool bound_ = false;
};

TEST_F(LanServer, AnswersWithTheExactFraming) {
    const std::uint16_t port = startServer();
    // The slashes are sent escaped, so this also shows that the path is decoded before the route
    // is chosen.
    const auto reply = request(port, "GET", "/api%2Fwifi%2Finfo");
    EXPECT_EQ(reply.status, 200);
    const Json info = Json::parse(reply.body);
    // The head is compared as a whole, which fixes the order and spelling of the headers as well
    // as their values. Content-Length must count bytes, as std::string::size() does, and not
    // letters: in UTF-8 an accented letter takes two.
    EXPECT_EQ(reply.head,
              "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
              "Content-Length: " +
                  std::to_string(reply.body.size()) +
                  "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(info["mode_principal"], true);
    EXPECT_EQ(info["structure_nom"], "Église Béthel");

    const auto options = request(port, "OPTIONS", "/api/wifi/login");
    EXPECT_EQ(options.head,
              "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\n"
              "Content-Length: 0\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(options.body, "");
    // A method the server does not take gets a plain text answer rather than a JSON one.
    const auto refused = request(port, "DELETE", "/api/wifi/info");
    EXPECT_EQ(refused.status, 405);
    EXPECT_EQ(refused.body, "Method Not Allowed");
}

TEST_F(LanServer, ServesTheInterface) {
    const std::uint16_t port = startServer();
    // Paths without a file of their own answer with the start page, so a link into the interface
    // works when opened directly. A GET on the login address falls under the same rule, as logging
    // in takes a POST. The expected page carries the orvane-wifi-host tag in its head.
    for (const char* target : {"/membres", "/rejoindre-equipe?invite=482913", "/api/wifi/login"}) {
        const auto page = request(port, "GET", target);
        EXPECT_EQ(page.status, 200) << target;
        EXPECT_EQ(page.body,
                  "<html><head><title>ORVANE</title><meta name=\"orvane-wifi-host\" content=\"1\" "
                  "/></head><body>app</body></html>")
            << target;
    }
    EXPECT_EQ(request(port, "GET", "/assets/app.css").body, "body{color:red}");
    // Under /assets a missing file is a 404 and does not fall back to the start page.
    EXPECT_EQ(request(port, "GET", "/assets/missing.css").status, 404);
    const auto escape = request(port, "GET", "/../secret.txt");
    EXPECT_EQ(escape.status, 404);
    EXPECT_EQ(escape.body, "Not Found");
    // The same climb out of the folder with the dots escaped; the refusal has to hold for the
    // decoded path too.
    EXPECT_EQ(request(port, "GET", "/assets/%2e%2e/%2e%2e/secret.txt").status, 404);
}

TEST_F(LanServer, OversizedOrBrokenHeadsAreClosedWithoutAnswer) {
    const std::uint16_t port = startServer();
    // An empty string from sendAndRead means that the connection ended without a single byte of
    // answer. The three inputs are a head beyond the size limit, a request line of one word, and
    // no data at all.
    EXPECT_EQ(sendAndRead(port, "GET / HTTP/1.1\r\nX: " + std::string(70000, 'a')), "");
    EXPECT_EQ(sendAndRead(port, "GET\r\n\r\n"), "");
    EXPECT_EQ(sendAndRead(port, ""), "");
    // The server is still there afterwards.
    EXPECT_EQ(request(port, "GET", "/api/wifi/info").status, 200);
}

TEST_F(LanServer, BodyIsReadUpToFourMebibytes) {
    const std::uint16_t port = startServer();
    const Json login = Json::parse(request(port, "POST", "/api/wifi/login",
                                           Json({{"identifiant", "marie"},
                                                 {"pin_hash_hex", "pin-initial"},
                                                 {"mot_de_passe_hash_hex", "mdp-initial"},
                                                 {"nouveau_sel_hex", "b"},
                                                 {"nouveau_pin_hash_hex", "p"},
                                                 {"nouveau_mdp_hash_hex", "m"}})
                                               .dump())
                                       .body);
    const std::string token = login["token"];
    std::string body =
        R"({"type":"upsert","table":"fideles_eglise","op_uuid":"op-gros","record":{"id":"f-9"},"x":")";
    // Fills the text so that the body ends up at exactly 4194304 bytes; the 2 leaves room for the
    // closing quote and brace added next.
    body += std::string(4194304 - body.size() - 2, 'a');
    body += "\"}";
    ASSERT_EQ(body.size(), 4194304U);
    // Announces more than the limit on purpose. The server has to stop after 4194304 bytes, just
    // where the JSON ends: one byte less would cut the brace, one more would take in the trailing
    // garbage, and neither would parse.
    const std::string head = "POST /api/wifi/mutate HTTP/1.1\r\nAuthorization: Bearer " + token +
                             "\r\nContent-Length: 10485760\r\n\r\n";
    const auto reply = testing::parseReply(sendAndRead(port, head + body + "trailing garbage"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(Json::parse(reply.body)["record"]["id"], "f-9");
}

TEST_F(LanServer, FullCycleAndRestart) {
    std::uint16_t port = startServer();
    // The blanks around the code are part of the test: the invitation is still found.
    const Json joined =
        Json::parse(request(port, "POST", "/api/wifi/rejoindre", R"({"code":" 482913 "})").body);
    EXPECT_EQ(joined["premier_acces"], true);

    // The login name is written with a capital here and in small letters in the other tests, and
    // both are accepted. The nouveau_ fields replace the initial secrets, and code_invite uses up
    // the invitation; both effects are checked in the pull further down.
    const Json login = Json::parse(request(port, "POST", "/api/wifi/login",
                                           Json({{"identifiant", "Marie"},
                                                 {"pin_hash_hex", "pin-initial"},
                                                 {"mot_de_passe_hash_hex", "mdp-initial"},
                                                 {"code_invite", "482913"},
                                                 {"nouveau_sel_hex", "bb"},
                                                 {"nouveau_pin_hash_hex", "pin-perso"},
                                                 {"nouveau_mdp_hash_hex", "mdp-perso"},
                                                 {"device_label", "Téléphone de Marie"}})
                                               .dump())
                                       .body);
    ASSERT_EQ(login["ok"], true);
    const std::string token = login["token"];
    // A token is 64 lower-case hex digits, the length of 32 bytes.
    EXPECT_EQ(token.size(), 64U);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);

    const auto snapshotReply = request(port, "GET", "/api/wifi/snapshot", "", token);
    EXPECT_NE(snapshotReply.head.find(
                  "Content-Length: " + std::to_string(snapshotReply.body.size()) + "\r\n"),
              std::string::npos);
    const Json snapshot = Json::parse(snapshotReply.body);
    EXPECT_EQ(snapshot["tables"]["fideles_eglise"][0]["nom"], "Yao");

    // base_version names the version the change was made from, so the stored record moves from 1
    // to 2. op_uuid identifies the operation and is what makes the replay after the restart
    // recognisable.
    const Json mutation = {{"type", "upsert"},
                           {"table", "fideles_eglise"},
                           {"op_uuid", "op-cycle-1"},
                           {"base_version", 1},
                           {"record", {{"id", "f-1"}, {"nom", "Yao Kouamé"}}}};
    const auto mutated = request(port, "POST", "/api/wifi/mutate", mutation.dump(), token);
    ASSERT_EQ(mutated.status, 200);
    EXPECT_EQ(Json::parse(mutated.body)["record"]["version_enregistrement"], 2);
    // Kept for the restart below, where the new runtime must come back with this number.
    const std::uint64_t savedRevision = Json::parse(mutated.body)["revision"];

    // One pull brings the changed records together with the updated accounts, the invitations and
    // the open sessions.
    const Json pulled = Json::parse(runtime->pullMutations());
    ASSERT_EQ(pulled["mutations"].size(), 1U);
    EXPECT_EQ(pulled["mutations"][0]["record"]["nom"], "Yao Kouamé");
    EXPECT_EQ(pulled["comptes_maj"][0]["pin_hash_hex"], "pin-perso");
    EXPECT_EQ(pulled["invitations_maj"][0]["statut"], "consommee");
    EXPECT_EQ(pulled["sessions"][0]["device_label"], "Téléphone de Marie");

    // The main device applies the change and pushes it back.
    Json pushed = baseSnapshot();
    // The accounts and invitations are carried over as well: the base snapshot still has the
    // initial secrets and the unused invitation.
    pushed["comptes"] = pulled["comptes_maj"];
    pushed["invitations"] = pulled["invitations_maj"];
    pushed["tables"]["fideles_eglise"][0] = pulled["mutations"][0]["record"];
    ASSERT_TRUE(runtime->updateSnapshot(pushed.dump()));
    const Json after = Json::parse(request(port, "GET", "/api/wifi/snapshot", "", token).body);
    EXPECT_EQ(after["tables"]["fideles_eglise"][0]["nom"], "Yao Kouamé");
    // Pushing a snapshot counts as a change of its own, so the revision goes up.
    EXPECT_GT(after["revision"].get<std::uint64_t>(), savedRevision);

    // A restart takes back the session and the applied operations from the state file.
    runtime.reset();
    runtime = std::make_unique<WifiRuntime>(options());
    const auto restarted = runtime->start(freeLoopbackPort(), pushed.dump());
    ASSERT_TRUE(restarted);
    port = Json::parse(restarted.value())["port"];
    // The revision comes back as last saved (at the mutation), above the fresh process's own.
    EXPECT_EQ(Json::parse(restarted.value())["revision"], savedRevision);
    // The very same operation with the token from before the restart: the session is still valid,
    // and the op_uuid is known, so the server answers idempotent instead of applying the change
    // twice. The empty pull below shows that it was not queued again either.
    const auto replay = request(port, "POST", "/api/wifi/mutate", mutation.dump(), token);
    ASSERT_EQ(replay.status, 200);
    EXPECT_EQ(Json::parse(replay.body)["idempotent"], true);
    EXPECT_TRUE(Json::parse(runtime->pullMutations())["mutations"].empty());
}

TEST_F(LanServer, AnAcknowledgedChangeSurvivesTheProgramsEnd) {
    std::uint16_t port = startServer();
    const Json login = Json::parse(request(port, "POST", "/api/wifi/login",
                                           Json({{"identifiant", "marie"},
                                                 {"pin_hash_hex", "pin-initial"},
                                                 {"mot_de_passe_hash_hex", "mdp-initial"},
                                                 {"nouveau_sel_hex", "bb"},
                                                 {"nouveau_pin_hash_hex", "pin-perso"},
                                                 {"nouveau_mdp_hash_hex", "mdp-perso"}})
                                               .dump())
                                       .body);
    const std::string token = login["token"];
    const Json mutation = {{"type", "upsert"},
                           {"table", "fideles_eglise"},
                           {"op_uuid", "op-sauve"},
                           {"record", {{"id", "f-2"}, {"nom", "Awa Traoré"}}}};
    // This 200 is the acknowledgement: from here on the change must not be lost, although nobody
    // has pulled it yet.
    ASSERT_EQ(request(port, "POST", "/api/wifi/mutate", mutation.dump(), token).status, 200);

    // The program ends before the main device pulled; a new one starts with the old snapshot.
    runtime.reset();
    runtime = std::make_unique<WifiRuntime>(options());
    // baseSnapshot() knows nothing of f-2, so the record seen below can only come from what the
    // first runtime saved.
    const auto restarted = runtime->start(freeLoopbackPort(), baseSnapshot().dump());
    ASSERT_TRUE(restarted);
    port = Json::parse(restarted.value())["port"];
    // Collaborators see it at once, and the main device receives it at its first pull.
    const Json seen = Json::parse(request(port, "GET", "/api/wifi/snapshot", "", token).body);
    // The record is new to the table, so it is looked for at the end, after those of the snapshot.
    EXPECT_EQ(seen["tables"]["fideles_eglise"].back()["nom"], "Awa Traoré");
    const Json pulled = Json::parse(runtime->pullMutations());
    ASSERT_EQ(pulled["mutations"].size(), 1U);
    EXPECT_EQ(pulled["mutations"][0]["op_uuid"], "op-sauve");
    EXPECT_EQ(pulled["mutations"][0]["utilisateur"], "marie");

    // Once pulled, it does not come back after another restart.
    runtime.reset();
    runtime = std::make_unique<WifiRuntime>(options());
    // Started with the old snapshot again: the pull itself must have been saved, or the change
    // would be handed out a second time.
    ASSERT_TRUE(runtime->start(freeLoopbackPort(), baseSnapshot().dump()));
    EXPECT_TRUE(Json::parse(runtime->pullMutations())["mutations"].empty());
}

TEST_F(LanServer, TakenPortsAreSkipped) {
    const std::uint16_t wanted = freeLoopbackPort();
    // Has to outlive the call to start(), since its destructor frees the port again.
    PortHolder holder(wanted);
    ASSERT_TRUE(holder.bound());
    runtime = std::make_unique<WifiRuntime>(options());
    const auto started = runtime->start(wanted, std::nullopt);
    ASSERT_TRUE(started) << started.error();
    const Json state = Json::parse(started.value());
    const std::uint16_t port = state["port"];
    // The search goes upwards from the wanted port, and the result must lie within the next nine:
    // for 50000, between 50001 and 50009. That is why callers read the port from the answer
    // instead of assuming the one they asked for.
    EXPECT_GT(port, wanted);
    EXPECT_LT(port, wanted + 10);
    EXPECT_EQ(state["actif"], true);
    EXPECT_EQ(state["url_base"], "http://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(request(port, "GET", "/api/wifi/info").status, 200);
}

TEST_F(LanServer, StartWhileRunningKeepsTheListener) {
    const std::uint16_t port = startServer();
    // The other port is ignored because the server already runs, but the snapshot is taken: the
    // revision goes from 1 to 2 and the new name is served.
    const auto again = runtime->start(freeLoopbackPort(), R"({"app_nom":"Autre"})");
    ASSERT_TRUE(again);
    EXPECT_EQ(Json::parse(again.value())["port"], port);
    EXPECT_EQ(Json::parse(again.value())["revision"], 2);
    EXPECT_EQ(Json::parse(request(port, "GET", "/api/wifi/info").body)["app_nom"], "Autre");
    // A snapshot that does not parse is ignored at start.
    ASSERT_TRUE(runtime->start(port, "{pas du json"));
}

TEST_F(LanServer, StopClosesTheListenerAndKeepsTheState) {
    const std::uint16_t port = startServer();
    runtime->stop();
    // With the listener gone the connection is refused, and sendAndRead reports that by throwing.
    EXPECT_THROW(sendAndRead(port, "GET / HTTP/1.1\r\n\r\n"), std::runtime_error);
    const Json state = Json::parse(runtime->stateJson());
    EXPECT_EQ(state["actif"], false);
    EXPECT_EQ(state["url_base"], "");
    // Port and revision outlast the stop; the address is emptied because nothing answers there
    // now.
    EXPECT_EQ(state["port"], port);
    EXPECT_EQ(state["revision"], 1);
    // No snapshot is passed, so the restarted server has to work with what the runtime kept.
    const auto restarted = runtime->start(port, std::nullopt);
    ASSERT_TRUE(restarted);
    EXPECT_EQ(request(Json::parse(restarted.value())["port"], "GET", "/api/wifi/info").status, 200);
}

TEST_F(LanServer, IdleConnectionsHoldNoThread) {
    const std::uint16_t port = startServer();
    // The vector keeps the connections open until the test ends, since a Client closes its socket
    // when destroyed.
    std::vector<testing::Client> idle;
    for (int i = 0; i < 200; ++i) {
        idle.emplace_back(port, testing::loopbackAddress(i / 20)).send("GET / HT");
    }
    EXPECT_EQ(request(port, "GET", "/api/wifi/info").status, 200);
}

TEST_F(LanServer, SilentClientsAreDroppedAfterTheTimeOut) {
    WifiRuntimeOptions shortTimeOut = options();
    // Far below the ten seconds the test client waits, so it is the server that gives up first.
    shortTimeOut.limits.ioTimeout = std::chrono::milliseconds(200);
    runtime = std::make_unique<WifiRuntime>(shortTimeOut);
    const auto started = runtime->start(freeLoopbackPort(), baseSnapshot().dump());
    ASSERT_TRUE(started);
    const std::uint16_t port = Json::parse(started.value())["port"];
    // The sending side stays open, so the server cannot take the missing blank line for the end of
    // the input; its own time-out has to end the wait. An unfinished head gets no answer.
    EXPECT_EQ(testing::sendKeepOpenAndRead(port, "GET /api/wifi/info HTTP/1.1\r\n"), "");
    // A body cut short by the time-out is handled with what arrived.
    const auto reply = testing::parseReply(testing::sendKeepOpenAndRead(
        port,
        "POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"code\":\"482913\"}"));
    EXPECT_EQ(reply.status, 200);
}

TEST_F(LanServer, WithoutDataFolderNothingIsWritten) {
    WifiRuntimeOptions withoutFolder = options();
    // Each lookup of an environment variable comes back empty, so the runtime finds no place for
    // its data folder.
    withoutFolder.environment = [](const std::string&) { return std::optional<std::string>(); };
    runtime = std::make_unique<WifiRuntime>(withoutFolder);
    const auto started = runtime->start(freeLoopbackPort(), baseSnapshot().dump());
    ASSERT_TRUE(started);
    const std::uint16_t port = Json::parse(started.value())["port"];
    Json body = {{"identifiant", "marie"},
                 {"pin_hash_hex", "pin-initial"},
                 {"mot_de_passe_hash_hex", "mdp-initial"},
                 {"nouveau_sel_hex", "b"},
                 {"nouveau_pin_hash_hex", "p"},
                 {"nouveau_mdp_hash_hex", "m"}};
    // Logging in changes an account and opens a session, yet it has to succeed without a place to
    // save them.
    EXPECT_EQ(request(port, "POST", "/api/wifi/login", body.dump()).status, 200);
    EXPECT_FALSE(std::filesystem::exists(folder / "local"));
}

TEST_F(LanServer, CommandsThroughTheRegistry) {
    commands::Registry registry(1);
    runtime = std::make_unique<WifiRuntime>(options());
    ASSERT_TRUE(registerWifiCommands(registry, *runtime));

    auto state = registry.call("etat_serveur_wifi", nlohmann::json::object());
    ASSERT_TRUE(state);
    // The command's result is a JSON string whose text is itself JSON, so it is taken out as a
    // string and parsed once more.
    const Json stopped = Json::parse(state.value().get<std::string>());
    // The state before a first start: the port is already the preset one, the revision is 0 and
    // the address is empty.
    EXPECT_EQ(stopped, Json({{"actif", false},
                             {"ip", "127.0.0.1"},
                             {"port", 47820},
                             {"url_base", ""},
                             {"sessions", Json::array()},
                             {"revision", 0}}));

    // Called without its arguments, the command fails instead of starting on a preset port.
    EXPECT_FALSE(registry.call("demarrer_serveur_wifi", nlohmann::json::object()));
    auto started =
        registry.call("demarrer_serveur_wifi",
                      {{"port", freeLoopbackPort()}, {"snapshotJson", baseSnapshot().dump()}});
    ASSERT_TRUE(started) << started.error();
    const std::uint16_t port = Json::parse(started.value().get<std::string>())["port"];

    auto invalid = registry.call("maj_snapshot_wifi", {{"snapshotJson", "{oups"}});
    ASSERT_FALSE(invalid);
    // Just the fixed beginning is compared; the rest of the message may vary.
    EXPECT_EQ(invalid.error().rfind("Snapshot JSON invalide : ", 0), 0U) << invalid.error();
    auto updated = registry.call("maj_snapshot_wifi", {{"snapshotJson", "{}"}});
    ASSERT_TRUE(updated);
    // The start with a snapshot made revision 1 and this update makes 2. The rejected text in
    // between did not count.
    EXPECT_EQ(Json::parse(updated.value().get<std::string>()),
              Json({{"ok", true}, {"revision", 2}}));

    // This login still works after the empty snapshot, so "{}" did not remove the accounts given
    // at the start.
    const Json login = Json::parse(request(port, "POST", "/api/wifi/login",
                                           Json({{"identifiant", "marie"},
                                                 {"pin_hash_hex", "pin-initial"},
                                                 {"mot_de_passe_hash_hex", "mdp-initial"},
                                                 {"nouveau_sel_hex", "b"},
                                                 {"nouveau_pin_hash_hex", "p"},
                                                 {"nouveau_mdp_hash_hex", "m"}})
                                               .dump())
                                       .body);
    const std::string token = login["token"];
    auto pulled = registry.call("tirer_mutations_wifi", nlohmann::json::object());
    ASSERT_TRUE(pulled);
    EXPECT_EQ(Json::parse(pulled.value().get<std::string>())["sessions"].size(), 1U);

    auto revoked = registry.call("revoquer_session_wifi", {{"token", token}});
    ASSERT_TRUE(revoked);
    // Success without a value arrives as a JSON null.
    EXPECT_TRUE(revoked.value().is_null());
    // The revoked token gets a message of its own, so the person learns that the session was ended
    // on purpose.
    EXPECT_EQ(Json::parse(request(port, "GET", "/api/wifi/snapshot", "", token).body)["erreur"],
              "Session révoquée par le Propriétaire.");
    // Revoking a token that does not exist counts as success, so repeating the command does no
    // harm.
    EXPECT_TRUE(registry.call("revoquer_session_wifi", {{"token", "inconnu"}}));

    ASSERT_TRUE(registry.call("arreter_serveur_wifi", nlohmann::json::object()));
    EXPECT_EQ(Json::parse(registry.call("etat_serveur_wifi", nlohmann::json::object())
                              .value()
                              .get<std::string>())["actif"],
              false);
}

struct AddressCase {
    std::string address;
    bool advertisable;
};

class Advertisable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(Advertisable, ExcludesLoopbackLinkLocalAndAny) {
    in_addr parsed{};
    ASSERT_EQ(::inet_pton(AF_INET, GetParam().address.c_str(), &parsed), 1);
    // inet_pton writes network byte order, while isAdvertisable() and dottedDecimal() take the
    // number in host order. Without ntohl the first and last parts would change places on a
    // little-endian machine.
    const std::uint32_t address = ntohl(parsed.s_addr);
    EXPECT_EQ(isAdvertisable(address), GetParam().advertisable);
    // Writing the number back must give the original text, which checks the order of the four
    // parts.
    EXPECT_EQ(dottedDecimal(address), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, Advertisable,
    ::testing::Values(AddressCase{"0.0.0.0", false}, AddressCase{"127.0.0.1", false},
                      AddressCase{"127.255.0.9", false}, AddressCase{"169.254.10.3", false},
                      AddressCase{"169.253.10.3", true}, AddressCase{"169.255.0.1", true},
                      AddressCase{"192.168.1.23", true}, AddressCase{"10.0.0.5", true},
                      AddressCase{"128.0.0.1", true}));

TEST(LocalAddress, FallsBackToLoopbackWhenOnlyExcludedAddressesAnswer) {
    // The first probe can be reached but leads to a loopback address, which is excluded. The
    // second is no address and the third has no numeric port, so neither gives a result and the
    // fallback is used.
    const std::string_view probes[] = {"127.0.0.1:80", "pas-une-adresse", "1.2.3.4:notaport"};
    EXPECT_EQ(discoverLocalAddress(probes), "127.0.0.1");
}

}  // namespace
}  // namespace orvane::lan
