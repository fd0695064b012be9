/*
 * Checks the exchange between the main device and the shared state that phones work on.
 * applySnapshot brings the main device's data in, pullMutations hands the phones' changes back,
 * and serverState reports the address and the active sessions. The tests log in and change records
 * through the API, then apply a snapshot that is older than those changes. What was changed
 * locally must win until it has been pulled, and after that the snapshot decides again.
 */
#include "lan/snapshot_sync.h"

#include <gtest/gtest.h>

#include "api_fixture.h"
#include "lan/sessions.h"

namespace orvane::lan {
namespace {

using testing::ApiFixture;
using testing::kStart;

class SnapshotSync : public ::testing::Test, public ApiFixture {
  protected:
    // Starts from the accounts now in the state, so a test alters just the part it is about and
    // the sessions keep their accounts. Invitations and tombstones are left out unless a test adds
    // them.
    Json snapshotWith(Json tables) {
        Json snapshot = {{"app_nom", "ORVANE Sanctora"},
                         {"app_version", "2.1.0"},
                         {"identifiant_paquet", "com.orvane.sanctora"},
                         {"structure", {{"nomOrganisme", "Nouvelle"}}}};
        snapshot["comptes"] = state.comptes;
        snapshot["tables"] = std::move(tables);
        return snapshot;
    }
};

TEST_F(SnapshotSync, CopiesWhatIsPresentAndOfTheRightType) {
    applySnapshot(state, snapshotWith({{"fideles_eglise", Json::array()}}));
    EXPECT_EQ(state.app_nom, "ORVANE Sanctora");
    EXPECT_EQ(state.app_version, "2.1.0");
    EXPECT_EQ(state.identifiant_paquet, "com.orvane.sanctora");
    EXPECT_EQ(state.structure["nomOrganisme"], "Nouvelle");
    EXPECT_EQ(state.revision, 1U);

    // Each field here has the wrong type, and each is ignored on its own: the values of the first
    // snapshot stay, and the six accounts are not lost.
    applySnapshot(state, {{"app_nom", 3},
                          {"structure", "x"},
                          {"comptes", "x"},
                          {"tables", "x"},
                          {"tombstones", Json::object()},
                          {"invitations", 1}});
    EXPECT_EQ(state.app_nom, "ORVANE Sanctora");
    EXPECT_EQ(state.structure["nomOrganisme"], "Nouvelle");
    EXPECT_EQ(state.comptes.size(), 6U);
    EXPECT_TRUE(state.tables.contains("fideles_eglise"));
    EXPECT_TRUE(state.tombstones.is_array());
    EXPECT_EQ(state.revision, 2U);  // once per snapshot, whatever it held
}

TEST_F(SnapshotSync, PendingMutationsStayVisibleOverANewerSnapshot) {
    const std::string token = login("gerant");
    upsert(token, "f2", "u-1", {{"record", {{"id", "f2"}, {"nom", "Changé par le téléphone"}}}});
    upsert(token, "f9", "u-2");
    callJson(Route::ApiMutate,
             {{"type", "delete"}, {"table", "caisse_eglise"}, {"op_uuid", "d-1"}, {"id", "k1"}},
             token);
    // This snapshot knows nothing of the three queued changes: it still holds the old f2, lacks f9
    // and still has k1. They are replayed over its tables.
    applySnapshot(state,
                  snapshotWith({{"fideles_eglise",
                                 Json::array({{{"id", "f1"}}, {{"id", "f2"}, {"nom", "ancien"}}})},
                                {"caisse_eglise", Json::array({{{"id", "k1"}}, {{"id", "k2"}}})}}));
    const Json& members = state.tables["fideles_eglise"];
    // f1 comes from the snapshot, f2 is replaced in its place, and f9 is added at the end, which
    // makes three.
    ASSERT_EQ(members.size(), 3U);
    EXPECT_EQ(members[0]["id"], "f1");
    EXPECT_EQ(members[1]["nom"], "Changé par le téléphone");
    EXPECT_EQ(members[2]["id"], "f9");
    EXPECT_EQ(state.tables["caisse_eglise"], Json::array({{{"id", "k2"}}}));
    EXPECT_EQ(state.pending_mutations.size(), 3U);
    // Two upserts and one delete raised it to 3, and the snapshot adds one. The replay itself does
    // not count again.
    EXPECT_EQ(state.revision, 4U);

    // Once pulled, the next snapshot shows only what the main device sends.
    pullMutations(state, now);
    applySnapshot(state, snapshotWith({{"fideles_eglise", Json::array()}}));
    // With an empty queue the tables are taken as sent, so caisse_eglise, absent from this
    // snapshot, disappears too.
    EXPECT_EQ(state.tables, Json({{"fideles_eglise", Json::array()}}));
}

TEST_F(SnapshotSync, ChangedAccountsAndInvitationsAreKeptUntilPulled) {
    state.comptes[1]["premier_acces"] = true;
    state.invitations =
        Json::array({{{"code", "111111"}, {"collaborateur_id", "c-oper"}, {"statut", "active"}}});
    // A first access with an invitation code changes both lists at once: the account gets its new
    // salt and hashes, and the invitation is consumed.
    const Json answer = callJson(Route::ApiLogin, {{"identifiant", "operatrice"},
                                                   {"pin_hash_hex", "pin-operatrice"},
                                                   {"mot_de_passe_hash_hex", "mdp-operatrice"},
                                                   {"code_invite", "111111"},
                                                   {"nouveau_sel_hex", "s2"},
                                                   {"nouveau_pin_hash_hex", "p2"},
                                                   {"nouveau_mdp_hash_hex", "m2"}});
    ASSERT_EQ(answer["__status"], 200);
    Json stale = snapshotWith(Json::object());
    // The account as the main device still knows it, with the old hashes. Taking it now would undo
    // the PIN and password just chosen.
    stale["comptes"][1] = ApiFixture::account("c-oper", "operatrice", "operateur");
    stale["comptes"][1]["premier_acces"] = true;
    stale["invitations"] = Json::array({{{"code", "111111"}, {"statut", "active"}}});
    applySnapshot(state, stale);
    EXPECT_EQ(state.comptes[1]["pin_hash_hex"], "p2");
    EXPECT_EQ(state.invitations[0]["statut"], "consommee");

    const Json pulled = pullMutations(state, now);
    EXPECT_EQ(pulled["comptes_maj"][1]["pin_hash_hex"], "p2");
    EXPECT_EQ(pulled["invitations_maj"][0]["statut"], "consommee");
    // The pull clears both flags. They are what holds the local lists against a snapshot, so from
    // here on the main device is taken to have them.
    EXPECT_FALSE(state.accounts_changed);
    EXPECT_FALSE(state.invitations_changed);
    EXPECT_EQ(pulled["sessions"].size(), 1U);

    const Json again = pullMutations(state, now);
    // Null means nothing new to take; an empty list could be read as all accounts removed.
    EXPECT_TRUE(again["comptes_maj"].is_null());
    EXPECT_TRUE(again["invitations_maj"].is_null());

    // The same stale snapshot now wins, because the flags were cleared by the pull.
    applySnapshot(state, stale);
    EXPECT_EQ(state.comptes[1]["pin_hash_hex"], "pin-operatrice");
    EXPECT_EQ(state.invitations[0]["statut"], "active");
}

TEST_F(SnapshotSync, DeactivatedOrRemovedAccountsLoseTheirSessions) {
    const std::string gerant = login("gerant");
    const std::string operatrice = login("operatrice");
    const std::string pasteur = login("pasteur");
    Json snapshot = snapshotWith(Json::object());
    snapshot["comptes"][0]["actif"] = false;
    // One account stays but is inactive, the next is gone. Sessions are stored in login order, so
    // 0, 1 and 2 below are gerant, operatrice and pasteur.
    snapshot["comptes"].erase(1);
    applySnapshot(state, snapshot);
    EXPECT_EQ(state.sessions[0]["revoquee"], true);
    EXPECT_EQ(state.sessions[1]["revoquee"], true);
    EXPECT_EQ(state.sessions[2]["revoquee"], false);
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, gerant)["erreur"],
              "Session révoquée par le Propriétaire.");
    EXPECT_EQ(call(Route::ApiSnapshot, {}, pasteur).status, 200);
}

TEST_F(SnapshotSync, PullHandsTheQueueOnce) {
    const std::string token = login("gerant");
    upsert(token, "f1", "u-1");
    Json pulled = pullMutations(state, now);
    ASSERT_EQ(pulled["mutations"].size(), 1U);
    EXPECT_EQ(pulled["mutations"][0]["op_uuid"], "u-1");
    // Pulling empties the queue but does not raise the revision, which still stands at the 1 given
    // by the upsert.
    EXPECT_EQ(pulled["revision"], 1);
    EXPECT_TRUE(pullMutations(state, now)["mutations"].empty());
    // The login, then the mutation with its pending queue; the runtime saves after a pull.
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(recorded, 1);  // the mutation
}

TEST_F(SnapshotSync, ServerStateListsActiveSessionsOnly) {
    const std::string first = login("gerant");
    now += 1000;
    const std::string second = login("operatrice");
    // The revoked session stays in the state at index 0, so the expected list names index 1.
    revokeToken(state, first);
    state.ip = "192.168.1.5";
    state.port = 47821;
    Json running = serverState(state, true, now);
    EXPECT_EQ(running, Json({{"actif", true},
                             {"ip", "192.168.1.5"},
                             {"port", 47821},
                             {"url_base", "http://192.168.1.5:47821"},
                             {"sessions", Json::array({state.sessions[1]})},
                             {"revision", 0}}));
    // The second session was last active at its login, so it is now idle for exactly 300000 ms and
    // still listed. One millisecond more drops it, whether or not the server runs.
    now += 300000;
    Json stopped = serverState(state, false, now);
    EXPECT_EQ(stopped["url_base"], "");
    EXPECT_EQ(stopped["actif"], false);
    EXPECT_EQ(stopped["sessions"].size(), 1U);
    now += 1;
    EXPECT_TRUE(serverState(state, false, now)["sessions"].empty());
}

}  // namespace
}  // namespace orvane::lan
