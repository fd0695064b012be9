/*
 * Exercises the API handler without a network: tests prepare a shared state, send requests through
 * the fixture's helpers or handleApi(), then compare both the JSON answer and the state left
 * behind. The fixture's `now` is the handler's clock, so expiry, idleness and lockout are reached
 * by adding milliseconds to it. Snapshot and mutation tests usually log in first and pass the
 * token on. Counters such as `saves` and `recorded` show what was written, and `saveWorks` makes a
 * save fail. Rules with many variants are tables of cases run by one parameterized test.
 */
#include "lan/wifi_api.h"

#include <gtest/gtest.h>

#include "api_fixture.h"
#include "lan/sessions.h"
#include "lan/snapshot_sync.h"

namespace orvane::lan {
namespace {

using testing::ApiFixture;
using testing::kStart;

// The test framework builds a new object of this class for every test, so state, clock and
// counters start afresh. Tests address accounts by position: comptes[0] is gerant, [1] operatrice,
// [2] lecteur1 and [5] benevole. Reordering the fixture's accounts would break them.
class WifiApi : public ::testing::Test, public ApiFixture {};

TEST_F(WifiApi, InfoNeedsNoTokenAndNamesTheChurch) {
    state.revision = 7;
    Json answer = callJson(Route::ApiInfo);
    EXPECT_EQ(answer["__status"], 200);
    EXPECT_EQ(answer["mode_principal"], true);
    EXPECT_EQ(answer["app_nom"], "ORVANE");
    EXPECT_EQ(answer["app_version"], "1.2.0");
    EXPECT_EQ(answer["structure_nom"], "Église de la Grâce");
    EXPECT_EQ(answer["revision"], 7);

    // A name that is not text, here the number 12, gives the default name instead of an error.
    state.structure = Json{{"nomOrganisme", 12}};
    EXPECT_EQ(callJson(Route::ApiInfo)["structure_nom"], "Mon Entreprise");
}

TEST_F(WifiApi, SaltFindsTheAccountWithoutRegardToCaseAndSpaces) {
    state.comptes[0]["premier_acces"] = true;
    // In a query both "+" and "%20" mean a space, so the first value decodes to "  GERANT " and
    // matches gerant once trimmed and lowercased. The second identifiant is ignored: the first one
    // counts.
    Json answer = callJson(Route::ApiSalt, {}, "", "x=1&identifiant=+%20GERANT+&identifiant=autre");
    EXPECT_EQ(answer["__status"], 200);
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["sel_hex"], "00112233445566778899aabbccddeeff");
    EXPECT_EQ(answer["a_mot_de_passe"], true);
    EXPECT_EQ(answer["premier_acces"], true);
    // The salt is given out before any login, but the hash that a login is compared with must stay
    // on the server.
    EXPECT_FALSE(answer.contains("pin_hash_hex"));

    // A missing salt is answered as an explicit null, and an empty password hash counts as having
    // no password.
    state.comptes[1].erase("sel_hex");
    state.comptes[1]["mot_de_passe_hash_hex"] = "";
    answer = callJson(Route::ApiSalt, {}, "", "identifiant=operatrice");
    EXPECT_TRUE(answer["sel_hex"].is_null());
    EXPECT_EQ(answer["a_mot_de_passe"], false);
    EXPECT_EQ(answer["premier_acces"], false);
}

TEST_F(WifiApi, SaltRefusals) {
    Json answer = callJson(Route::ApiSalt, {}, "", "identifiant=personne");
    EXPECT_EQ(answer["__status"], 404);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["erreur"], "Identifiant collaborateur introuvable sur l'appareil maître.");
    // A parameter without "=" has no value and ends like an unknown identifier, not as a malformed
    // request.
    EXPECT_EQ(callJson(Route::ApiSalt, {}, "", "identifiant")["__status"], 404);

    // Only the boolean true makes an account active. The text "true" counts as deactivated.
    state.comptes[0]["actif"] = "true";
    answer = callJson(Route::ApiSalt, {}, "", "identifiant=gerant");
    EXPECT_EQ(answer["__status"], 403);
    EXPECT_EQ(answer["erreur"], "Ce compte a été révoqué par le Propriétaire.");
}

// --- Invitations -----------------------------------------------------------------------

Json invitation(const std::string& code, const std::string& statut, const Json& expires) {
    // The invitation names operatrice by both id and identifier. `expires` is taken as Json and
    // stored as given; 0 means that the invitation does not expire.
    return {{"code", code},
            {"collaborateur_id", "c-oper"},
            {"identifiant", "operatrice"},
            {"expire_le_ms", expires},
            {"statut", statut}};
}

// One row of the join table: the stored invitation, the code the client sends, and the expected
// answer and aftermath. `changed` is not the same as success, because a refusal for expiry also
// rewrites the invitation.
struct JoinCase {
    std::string name;
    Json invitation;
    std::string code;
    int status;
    std::string message;  // empty for success
    std::string statutAfter;
    bool changed;
};

class Rejoindre : public ::testing::TestWithParam<JoinCase>, public ApiFixture {};

TEST_P(Rejoindre, FollowsTheInvitationRules) {
    const JoinCase& c = GetParam();
    // The invitation is the only one in the list, so index 0 below is the one under test even when
    // the code sent matches nothing.
    state.invitations = Json::array({c.invitation});
    const Json answer = callJson(Route::ApiRejoindre, {{"code", c.code}});
    EXPECT_EQ(answer["__status"], c.status);
    if (c.message.empty()) {
        EXPECT_EQ(answer["ok"], true);
    } else {
        EXPECT_EQ(answer["erreur"], c.message);
    }
    EXPECT_EQ(state.invitations[0]["statut"], c.statutAfter);
    EXPECT_EQ(state.invitations_changed, c.changed);
    // Joining does not save by itself, even when the invitation was modified; the flag checked
    // above is what reports the change.
    EXPECT_EQ(saves, 0);
}

const std::string kExpired =
    "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.";

// The clock stands at kStart. An expiry of kStart + 1 or kStart is still valid, kStart - 1 is
// past, and 0 or a missing field sets no limit. "cancelled" expired long ago (at 1) yet answers
// that it was cancelled, so the status is looked at before the date. "empty" shows that an empty
// code matches nothing, not even a stored empty code. In "noAccount" the status stays "active":
// the account must be found before the invitation is reserved.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rejoindre,
    ::testing::Values(JoinCase{"active", invitation("123456", "active", kStart + 1), " 123456 ",
                               200, "", "reservee", true},
                      JoinCase{"expiresNow", invitation("123456", "active", kStart), "123456", 200,
                               "", "reservee", true},
                      JoinCase{"reservedAgain", invitation("123456", "reservee", kStart + 1),
                               "123456", 200, "", "reservee", true},
                      JoinCase{"noExpiry", invitation("123456", "active", 0), "123456", 200, "",
                               "reservee", true},
                      JoinCase{"unknown", invitation("123456", "active", kStart + 1), "654321", 404,
                               "Code d'invitation introuvable sur l'appareil maître.", "active",
                               false},
                      JoinCase{"empty", invitation("", "active", kStart + 1), "", 404,
                               "Code d'invitation introuvable sur l'appareil maître.", "active",
                               false},
                      JoinCase{"used", invitation("123456", "consommee", kStart + 1), "123456", 400,
                               "Cette invitation a déjà été utilisée.", "consommee", false},
                      JoinCase{"cancelled", invitation("123456", "annulee", 1), "123456", 400,
                               "Cette invitation a été annulée.", "annulee", false},
                      JoinCase{"expired", invitation("123456", "active", kStart - 1), "123456", 400,
                               kExpired, "expiree", true},
                      JoinCase{"expiredReserved", invitation("123456", "reservee", kStart - 1),
                               "123456", 400, kExpired, "expiree", true},
                      JoinCase{"noAccount",
                               {{"code", "123456"},
                                {"collaborateur_id", "c-x"},
                                {"identifiant", "x"},
                                {"statut", "active"}},
                               "123456",
                               404,
                               "Compte collaborateur associé introuvable.",
                               "active",
                               false}),
    [](const auto& test) { return test.param.name; });

TEST_F(WifiApi, RejoindreAnswersTheAccountWithoutSecrets) {
    // This invitation has no account id, status or expiry. The account is then found through the
    // identifier, whatever its case, and the missing status does not block the join.
    state.invitations = Json::array({{{"code", "111111"}, {"identifiant", "OPERATRICE"}}});
    state.comptes[1]["premier_acces"] = true;
    const Json answer = callJson(Route::ApiRejoindre, {{"code", "111111"}});
    EXPECT_EQ(answer["identifiant"], "operatrice");
    EXPECT_EQ(answer["nom_complet"], "Nom de operatrice");
    EXPECT_EQ(answer["role"], "operateur");
    EXPECT_EQ(answer["premier_acces"], true);
    EXPECT_EQ(answer["a_mot_de_passe"], true);
    EXPECT_EQ(answer["sel_hex"], "00112233445566778899aabbccddeeff");
    EXPECT_FALSE(answer.contains("pin_hash_hex"));

    state.comptes[1]["actif"] = false;
    // The first join left the invitation reserved. With it active again, the 403 below can only
    // come from the deactivated account.
    state.invitations[0]["statut"] = "active";
    const Json refused = callJson(Route::ApiRejoindre, {{"code", "111111"}});
    EXPECT_EQ(refused["__status"], 403);
    EXPECT_EQ(refused["erreur"], "Ce compte collaborateur a été révoqué.");
}

TEST_F(WifiApi, ExpiredInvitationStaysExpired) {
    state.invitations = Json::array({invitation("123456", "active", kStart - 1)});
    // The first call changes the status to "expiree", so the second meets that status instead of
    // "active". It must still give the expiry message, not the one for a used or cancelled
    // invitation.
    EXPECT_EQ(callJson(Route::ApiRejoindre, {{"code", "123456"}})["erreur"], kExpired);
    EXPECT_EQ(callJson(Route::ApiRejoindre, {{"code", "123456"}})["erreur"], kExpired);
    EXPECT_EQ(state.invitations[0]["statut"], "expiree");
}

TEST_F(WifiApi, InvalidBodyCountsAsEmptyObject) {
    state.invitations = Json::array({invitation("123456", "active", 0)});
    // In order: a cut-off object, an array, a bare string, a broken UTF-8 sequence (0xC3 needs a
    // second byte) and brackets nested 300 deep. They are five on purpose-relevant grounds: ten
    // failures from one address would turn the 404 into a 403.
    const std::vector<std::string> bodies = {"{", "[1,2]", "\"123456\"", "{\"code\":\"\xC3\"}",
                                             std::string(300, '[') + std::string(300, ']')};
    for (const std::string& body : bodies) {
        // The request is built by hand because these texts cannot be expressed as the Json body
        // that the helpers take.
        ApiRequest request;
        request.route = Route::ApiRejoindre;
        request.body = body;
        const ApiAnswer answer = handleApi(state, services, request);
        EXPECT_EQ(answer.status, 404) << body;
        EXPECT_EQ(Json::parse(answer.fullBody())["erreur"],
                  "Code d'invitation introuvable sur l'appareil maître.");
    }
}

// --- Login -----------------------------------------------------------------------------

TEST_F(WifiApi, LoginCreatesASession) {
    // The identifier is matched after trimming and lowercasing, and a label that is not text (42)
    // is replaced by the default label checked below.
    const Json answer = callJson(Route::ApiLogin, {{"identifiant", "  GeRaNt "},
                                                   {"pin_hash_hex", "pin-gerant"},
                                                   {"mot_de_passe_hash_hex", "mdp-gerant"},
                                                   {"device_label", 42}});
    ASSERT_EQ(answer["__status"], 200);
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["token"].get<std::string>().size(), 64U);
    EXPECT_EQ(answer["compte"]["identifiant"], "gerant");
    // The account goes back to the client without its salt and without either hash.
    EXPECT_FALSE(answer["compte"].contains("sel_hex"));
    EXPECT_FALSE(answer["compte"].contains("pin_hash_hex"));
    EXPECT_FALSE(answer["compte"].contains("mot_de_passe_hash_hex"));
    EXPECT_EQ(answer["structure"]["nomOrganisme"], "Église de la Grâce");
    EXPECT_EQ(answer["revision"], 0);

    // The assertion stops the test here if no session exists, since the next line reads the first
    // one.
    ASSERT_EQ(state.sessions.size(), 1U);
    const Json& session = state.sessions[0];
    EXPECT_EQ(session["token"], answer["token"]);
    EXPECT_EQ(session["compte_id"], "c-gest");
    EXPECT_EQ(session["identifiant"], "gerant");
    EXPECT_EQ(session["nom_complet"], "Nom de gerant");
    EXPECT_EQ(session["role"], "gestionnaire");
    EXPECT_EQ(session["device_label"], "Appareil collaborateur");
    EXPECT_EQ(session["cree_le_ms"], kStart);
    EXPECT_EQ(session["derniere_activite_ms"], kStart);
    // 86400000 ms is 24 × 60 × 60 × 1000, one day counted from the login and independent of later
    // activity.
    EXPECT_EQ(session["expire_le_ms"], kStart + 86400000);
    EXPECT_EQ(session["revoquee"], false);
    EXPECT_EQ(saves, 1);
}

TEST_F(WifiApi, LoginSessionDefaults) {
    std::string label;
    // Each "é" takes two bytes in UTF-8, so the label is 180 bytes long. The stored one is
    // expected to be its first 160 bytes, which are 80 whole characters; a cut inside a character
    // would leave invalid text.
    for (int i = 0; i < 90; ++i) label += "é";
    // An account without an id can still log in; its session then holds null as the account id.
    state.comptes[5].erase("id");
    const Json answer = callJson(Route::ApiLogin, {{"identifiant", "benevole"},
                                                   {"pin_hash_hex", "pin-benevole"},
                                                   {"mot_de_passe_hash_hex", "mdp-benevole"},
                                                   {"device_label", label}});
    ASSERT_EQ(answer["__status"], 200);
    const Json& session = state.sessions[0];
    EXPECT_TRUE(session["compte_id"].is_null());
    // This account has no role, and the session records "operateur" by default. That grants
    // nothing: the role table further down refuses benevole's writes, because rights are read from
    // the account.
    EXPECT_EQ(session["role"], "operateur");
    EXPECT_EQ(session["device_label"].get<std::string>(), label.substr(0, 160));
}

// One refused login: the body sent, with the status and the message it must produce.
struct LoginCase {
    std::string name;
    Json body;
    int status;
    std::string message;
};

class LoginRefusal : public ::testing::TestWithParam<LoginCase>, public ApiFixture {};

TEST_P(LoginRefusal, ChangesNothing) {
    // Only the "revoked" case uses this account; the others are unaffected by the deactivation.
    state.comptes[2]["actif"] = false;
    // The copy is compared after the call, so a refusal that touched any field of any account
    // would show.
    const Json before = state.comptes;
    const Json answer = callJson(Route::ApiLogin, GetParam().body);
    EXPECT_EQ(answer["__status"], GetParam().status);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["erreur"], GetParam().message);
    EXPECT_TRUE(state.sessions.empty());
    EXPECT_EQ(state.comptes, before);
    EXPECT_FALSE(state.accounts_changed);
    EXPECT_EQ(saves, 0);
}

// The cases fix the order of the checks: identifier, revocation, PIN, then password. "revoked"
// sends the right PIN and still gets 403. "wrongPin" comes with the right password, and
// "wrongPassword" with the right PIN, so each message has a single possible cause. A PIN hash that
// is absent or not text is answered like a wrong one. "noPassword" is refused because gerant has a
// password stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginRefusal,
    ::testing::Values(LoginCase{"unknown",
                                {{"identifiant", "personne"}, {"pin_hash_hex", "x"}},
                                401,
                                "Identifiant introuvable sur l'appareil maître."},
                      LoginCase{"emptyBody", Json::object(), 401,
                                "Identifiant introuvable sur l'appareil maître."},
                      LoginCase{"revoked",
                                {{"identifiant", "lecteur1"}, {"pin_hash_hex", "pin-lecteur1"}},
                                403,
                                "Ce compte collaborateur a été révoqué par le Propriétaire."},
                      LoginCase{"wrongPin",
                                {{"identifiant", "gerant"},
                                 {"pin_hash_hex", "pin-gerant0"},
                                 {"mot_de_passe_hash_hex", "mdp-gerant"}},
                                401,
                                "Code PIN incorrect."},
                      LoginCase{
                          "noPin",
                          {{"identifiant", "gerant"}, {"mot_de_passe_hash_hex", "mdp-gerant"}},
                          401,
                          "Code PIN incorrect."},
                      LoginCase{"pinNotText",
                                {{"identifiant", "gerant"},
                                 {"pin_hash_hex", 1},
                                 {"mot_de_passe_hash_hex", "mdp-gerant"}},
                                401,
                                "Code PIN incorrect."},
                      LoginCase{"wrongPassword",
                                {{"identifiant", "gerant"},
                                 {"pin_hash_hex", "pin-gerant"},
                                 {"mot_de_passe_hash_hex", "mdp-autre"}},
                                401,
                                "Mot de passe incorrect."},
                      LoginCase{"noPassword",
                                {{"identifiant", "gerant"}, {"pin_hash_hex", "pin-gerant"}},
                                401,
                                "Mot de passe incorrect."}),
    [](const auto& test) { return test.param.name; });

TEST_F(WifiApi, AccountWithoutPasswordLogsInWithPinAlone) {
    // Without a stored password hash the password step is skipped, so a body that does not mention
    // a password is accepted.
    state.comptes[0].erase("mot_de_passe_hash_hex");
    EXPECT_EQ(callJson(Route::ApiLogin,
                       {{"identifiant", "gerant"}, {"pin_hash_hex", "pin-gerant"}})["__status"],
              200);
}

TEST_F(WifiApi, FirstAccessNeedsTheThreeNewValues) {
    state.comptes[1]["premier_acces"] = true;
    const Json before = state.comptes;
    // The current PIN and password are right and two of the three new values are present; only
    // nouveau_mdp_hash_hex is missing.
    Json body = {{"identifiant", "operatrice"},
                 {"pin_hash_hex", "pin-operatrice"},
                 {"mot_de_passe_hash_hex", "mdp-operatrice"},
                 {"nouveau_sel_hex", "sel2"},
                 {"nouveau_pin_hash_hex", "pin2"}};
    Json answer = callJson(Route::ApiLogin, body);
    EXPECT_EQ(answer["__status"], 400);
    EXPECT_EQ(answer["erreur"],
              "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ "
              "caractères) et votre nouveau PIN à 6 chiffres.");
    // The new salt and PIN that did arrive must not be stored alone: the old credentials have to
    // remain usable for the next try.
    EXPECT_EQ(state.comptes, before);
    EXPECT_TRUE(state.sessions.empty());
    EXPECT_FALSE(state.accounts_changed);

    body["nouveau_mdp_hash_hex"] = "mdp2";
    answer = callJson(Route::ApiLogin, body);
    ASSERT_EQ(answer["__status"], 200);
    // The answer describes the account as it is after the change, no longer in its first access.
    EXPECT_EQ(answer["compte"]["premier_acces"], false);
    const Json& account = state.comptes[1];
    EXPECT_EQ(account["sel_hex"], "sel2");
    EXPECT_EQ(account["pin_hash_hex"], "pin2");
    EXPECT_EQ(account["mot_de_passe_hash_hex"], "mdp2");
    EXPECT_EQ(account["premier_acces"], false);
    // The flag follows the stored change: it stayed false after the 400 and is raised by the login
    // that replaced the values.
    EXPECT_TRUE(state.accounts_changed);
}

TEST_F(WifiApi, LoginConsumesEveryInvitationWithItsCode) {
    // Two invitations share the code 111111, one reserved and one active. The login must consume
    // both and leave 222222 alone. The spaces around the code sent are trimmed.
    state.invitations =
        Json::array({invitation("111111", "reservee", 0), invitation("222222", "active", 0),
                     invitation("111111", "active", 0)});
    Json body = {{"identifiant", "operatrice"},
                 {"pin_hash_hex", "pin-operatrice"},
                 {"mot_de_passe_hash_hex", "mdp-operatrice"},
                 {"code_invite", " 111111 "}};
    ASSERT_EQ(callJson(Route::ApiLogin, body)["__status"], 200);
    EXPECT_EQ(state.invitations[0]["statut"], "consommee");
    EXPECT_EQ(state.invitations[1]["statut"], "active");
    EXPECT_EQ(state.invitations[2]["statut"], "consommee");
    EXPECT_TRUE(state.invitations_changed);

    // The flag is lowered so that the second login can be observed alone. A code that matches
    // nothing neither fails the login nor raises the flag.
    state.invitations_changed = false;
    body["code_invite"] = "999999";
    ASSERT_EQ(callJson(Route::ApiLogin, body)["__status"], 200);
    EXPECT_FALSE(state.invitations_changed);
}

// --- Brute force -----------------------------------------------------------------------

TEST_F(WifiApi, RepeatedLoginFailuresFromOneAddressAreRefusedForAWhile) {
    const Json wrong = {{"identifiant", "gerant"}, {"pin_hash_hex", "faux"}};
    // The limit is ten failures, so these nine, one second apart, are all answered with the
    // ordinary 401.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(call(Route::ApiLogin, wrong).status, 401);
        now += 1000;
    }
    // Nine mistakes do not lock out a person who then types the right PIN.
    EXPECT_FALSE(login("gerant").empty());
    // Ten failures at the same instant on an identifier that does not exist: the address is
    // counted even when no account is involved.
    for (int i = 0; i < 10; ++i)
        call(Route::ApiLogin, {{"identifiant", "x"}, {"pin_hash_hex", "y"}});
    // The credentials are right and this account has had no failure, so the 403 is due to the
    // address alone.
    const Json refused = callJson(Route::ApiLogin, {{"identifiant", "operatrice"},
                                                    {"pin_hash_hex", "pin-operatrice"},
                                                    {"mot_de_passe_hash_hex", "mdp-operatrice"}});
    EXPECT_EQ(refused["__status"], 403);
    EXPECT_EQ(refused["erreur"],
              "Trop de tentatives infructueuses : patientez quelques minutes avant de réessayer.");
    // Another address is not concerned.
    EXPECT_EQ(call(Route::ApiLogin,
                   {{"identifiant", "operatrice"},
                    {"pin_hash_hex", "pin-operatrice"},
                    {"mot_de_passe_hash_hex", "mdp-operatrice"}},
                   "", "", "192.168.1.30")
                  .status,
              200);
    // 5 × 60 × 1000 is 300000 ms. Once that time has passed since the last failure, the address
    // may log in again.
    now += 5 * 60 * 1000;
    EXPECT_FALSE(login("operatrice").empty());
}

TEST_F(WifiApi, RepeatedFailuresOnOneIdentifierAreRefusedFromEveryAddress) {
    for (int i = 0; i < 10; ++i) {
        call(Route::ApiLogin, {{"identifiant", "gerant"}, {"pin_hash_hex", "faux"}}, "", "",
             "10.0.0." + std::to_string(i));
    }
    // The address is new and the credentials are right, yet the login is refused. Writing GERANT
    // in capitals does not open a separate count.
    EXPECT_EQ(call(Route::ApiLogin,
                   {{"identifiant", "GERANT"},
                    {"pin_hash_hex", "pin-gerant"},
                    {"mot_de_passe_hash_hex", "mdp-gerant"}},
                   "", "", "10.0.0.99")
                  .status,
              403);
    // The block belongs to gerant only; another account still logs in.
    EXPECT_FALSE(login("operatrice").empty());
}

TEST_F(WifiApi, InvitationCodesCannotBeSweptFromOneAddress) {
    state.invitations = Json::array({invitation("123456", "active", 0)});
    // The ten codes "0" to "9" are all wrong and still answered with 404. The next attempt is
    // refused whatever code it holds.
    for (int code = 0; code < 10; ++code) {
        EXPECT_EQ(call(Route::ApiRejoindre, {{"code", std::to_string(code)}}).status, 404);
    }
    EXPECT_EQ(call(Route::ApiRejoindre, {{"code", "123456"}}).status, 403);
    // The right code was sent but not even reserved, so the refusal comes before any change to the
    // invitation. The second address can therefore still use it.
    EXPECT_EQ(state.invitations[0]["statut"], "active");
    EXPECT_EQ(call(Route::ApiRejoindre, {{"code", "123456"}}, "", "", "192.168.1.21").status, 200);
}

// --- Sessions --------------------------------------------------------------------------

TEST_F(WifiApi, SessionValidationInItsOrder) {
    // A missing token and an unknown one give different messages.
    EXPECT_EQ(callJson(Route::ApiSnapshot)["erreur"], "Jeton de session manquant.");
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, "inconnu")["erreur"],
              "Session inconnue ou expirée.");

    const std::string token = login("gerant");
    // The token has to match in full: a valid one with a character added is unknown.
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, token + "x")["__status"], 401);
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, token)["__status"], 200);

    // Idle exactly five minutes is still valid; one millisecond more is not.
    now += 300000;
    // This accepted call also renews the last activity. The 300001 ms added next are counted from
    // here, not from the login.
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, token)["__status"], 200);
    now += 300001;
    Json answer = callJson(Route::ApiSnapshot, {}, token);
    EXPECT_EQ(answer["__status"], 401);
    EXPECT_EQ(answer["erreur"], "Session expirée après 5 minutes d'inactivité.");
    // Noticing the timeout revokes the session for good. The next call therefore reports the
    // revocation instead of the idle time, which shows that revocation is checked first.
    EXPECT_EQ(state.sessions[0]["revoquee"], true);
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, token)["erreur"],
              "Session révoquée par le Propriétaire.");
}

TEST_F(WifiApi, SessionsEndAfterTwentyFourHours) {
    const std::string token = login("gerant");
    for (int i = 0; i < 288; ++i) {  // keep it busy every five minutes for a day
        now += 300000;
        // Every call arrives exactly at the idle limit and renews the activity; without that
        // renewal the second turn would already fail.
        ASSERT_EQ(call(Route::ApiSnapshot, {}, token).status, 200) << i;
    }
    // 288 × 300000 ms is 86400000 ms, so the last accepted call came at exactly 24 hours: the
    // limit itself is still inside the session.
    EXPECT_EQ(now, kStart + 86400000);
    // The session has been idle for just 1 ms now, so only the maximum duration can end it.
    now += 1;
    Json answer = callJson(Route::ApiSnapshot, {}, token);
    EXPECT_EQ(answer["erreur"], "Session expirée (durée maximale de 24 heures atteinte).");
    EXPECT_EQ(state.sessions[0]["revoquee"], true);
}

TEST_F(WifiApi, SessionOfAMissingOrDeactivatedAccount) {
    const std::string first = login("gerant");
    const std::string second = login("operatrice");
    // Removing gerant moves operatrice to index 0, which is the account deactivated further down.
    state.comptes.erase(0);
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, first)["erreur"],
              "Compte collaborateur introuvable.");
    // A missing account refuses the call but leaves the session unrevoked, unlike the deactivated
    // account below, whose session is revoked.
    EXPECT_EQ(state.sessions[0]["revoquee"], false);

    state.comptes[0]["actif"] = false;
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, second)["erreur"],
              "Ce compte a été révoqué par le Propriétaire.");
    EXPECT_EQ(state.sessions[1]["revoquee"], true);
}

TEST_F(WifiApi, IdleTimeOfASessionWithoutLastActivityIsNow) {
    const std::string token = login("gerant");
    // Without the field the last activity counts as 0, so the idle time equals the whole clock
    // value, far beyond 300000 ms.
    state.sessions[0].erase("derniere_activite_ms");
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, token)["erreur"],
              "Session expirée après 5 minutes d'inactivité.");
    // isActiveSession() has to agree with the check made on requests.
    EXPECT_FALSE(isActiveSession(state.sessions[0], now));
}

TEST_F(WifiApi, ActivityInTheFutureCountsAsNoIdleTime) {
    const std::string token = login("gerant");
    // The last activity lies 1000000 ms ahead, as after a clock set back. The idle time would be
    // negative; it is taken as none, and must not turn into a huge value that ends the session.
    state.sessions[0]["derniere_activite_ms"] = now + 1000000;
    EXPECT_TRUE(isActiveSession(state.sessions[0], now));
    EXPECT_EQ(call(Route::ApiSnapshot, {}, token).status, 200);
}

TEST_F(WifiApi, LogoutRevokesTheTokenAndAlwaysSucceeds) {
    const std::string token = login("gerant");
    // The count is taken after the login, which makes a save of its own.
    const int savesBefore = saves;
    // Logging out without a token succeeds and revokes nobody; the existing session must stay
    // valid.
    EXPECT_EQ(callJson(Route::ApiLogout)["ok"], true);
    EXPECT_EQ(state.sessions[0]["revoquee"], false);
    EXPECT_EQ(callJson(Route::ApiLogout, Json::object(), token)["__status"], 200);
    EXPECT_EQ(state.sessions[0]["revoquee"], true);
    // Both logouts save, including the one without a token that changed nothing.
    EXPECT_EQ(saves, savesBefore + 2);
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, token)["erreur"],
              "Session révoquée par le Propriétaire.");
}

// --- Snapshot --------------------------------------------------------------------------

TEST_F(WifiApi, SnapshotGivesTablesButNoAccountsOrInvitations) {
    state.tables = {{"fideles_eglise", Json::array({{{"id", "f1"}}})},
                    {"caisse_eglise", Json::array()}};
    state.tombstones = Json::array({{{"table", "fideles_eglise"}, {"id", "f0"}}});
    // An invitation is present so that the check for hidden keys below has something it could
    // find.
    state.invitations = Json::array({invitation("1", "active", 0)});
    state.revision = 3;
    // The reader role is used here because reading the tables needs no right to write.
    const std::string token = login("lecteur1");
    const Json answer = callJson(Route::ApiSnapshot, {}, token);
    EXPECT_EQ(answer["ok"], true);
    EXPECT_EQ(answer["revision"], 3);
    EXPECT_EQ(answer["structure"], state.structure);
    EXPECT_EQ(answer["compte"]["identifiant"], "lecteur1");
    EXPECT_FALSE(answer["compte"].contains("pin_hash_hex"));
    EXPECT_EQ(answer["tables"], state.tables);
    EXPECT_EQ(answer["tombstones"], state.tombstones);
    // Accounts and invitations hold credentials and codes, so these keys must be absent from the
    // answer, not merely empty.
    for (const char* hidden :
         {"comptes", "invitations", "app_nom", "app_version", "identifiant_paquet"}) {
        EXPECT_FALSE(answer.contains(hidden)) << hidden;
    }
}

TEST_F(WifiApi, SnapshotFollowsEveryChangeOfTheData) {
    const std::string token = login("gerant");
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, token)["tables"], Json::object());
    // This snapshot contains only tables. The accounts and the session stay as they were, so the
    // same token keeps working.
    applySnapshot(state, {{"tables", {{"caisse_eglise", Json::array({{{"id", "k1"}}})}}}});
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, token)["tables"]["caisse_eglise"][0]["id"], "k1");
    upsert(token, "f1", "op-1");
    Json answer = callJson(Route::ApiSnapshot, {}, token);
    EXPECT_EQ(answer["tables"]["fideles_eglise"][0]["id"], "f1");
    // The change to the members table must leave the other table in the answer as it was.
    EXPECT_EQ(answer["tables"]["caisse_eglise"], Json::array({{{"id", "k1"}}}));
    // One revision for the applied snapshot and one for the upsert.
    EXPECT_EQ(answer["revision"], 2);

    callJson(Route::ApiMutate,
             {{"type", "delete"}, {"table", "fideles_eglise"}, {"op_uuid", "op-2"}, {"id", "f1"}},
             token);
    answer = callJson(Route::ApiSnapshot, {}, token);
    // A table that loses its last record stays in the answer as an empty array.
    EXPECT_EQ(answer["tables"]["fideles_eglise"], Json::array());
    EXPECT_EQ(answer["tombstones"].size(), 1U);

    // New church settings reach the next answer; the rest of it keeps its order.
    EXPECT_EQ(answer["structure"], state.structure);
    applySnapshot(state, {{"structure", {{"nomOrganisme", "Église Béthel"}, {"logo", "data:x"}}}});
    answer = callJson(Route::ApiSnapshot, {}, token);
    EXPECT_EQ(answer["structure"]["logo"], "data:x");
    // The helper adds "__status" to the parsed answer; it has to go before the keys are compared.
    answer.erase("__status");
    std::vector<std::string> keys;
    for (const auto& [key, value] : answer.items()) keys.push_back(key);
    // The order of the keys is compared too, and it is not alphabetical, so the Json type has to
    // keep the order of insertion.
    EXPECT_EQ(keys, (std::vector<std::string>{"ok", "revision", "structure", "compte", "tables",
                                              "tombstones"}));
}

TEST_F(WifiApi, SnapshotOfTheRevisionHeldLeavesTheRegistersOut) {
    state.tables = {{"fideles_eglise", Json::array({{{"id", "f1"}}})}};
    state.revision = 3;
    const std::string token = login("gerant");
    now += 60'000;
    Json light = callJson(Route::ApiSnapshot, {}, token, "revision_connue=3");
    light.erase("__status");
    // Comparing the whole object proves that structure, tables and tombstones are all absent. The
    // account is compared with itself here and checked on the next lines.
    EXPECT_EQ(light, Json({{"ok", true}, {"revision", 3}, {"compte", light["compte"]}}));
    EXPECT_EQ(light["compte"]["identifiant"], "gerant");
    EXPECT_FALSE(light["compte"].contains("pin_hash_hex"));
    // The light answer keeps the session alive like a full one.
    now += 299'000;
    // 359 seconds have passed since the login, more than the 300 allowed. The call passes only
    // because the light answer at 60 seconds renewed the activity, which leaves 299 seconds of
    // idleness.
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, token, "revision_connue=3")["__status"], 200);

    // The light answer needs the exact text of the current revision. An older number, an empty
    // value, "03", "3x" or another parameter name gives the full answer, so a client that sends
    // something odd still gets its data.
    for (const char* query : {"revision_connue=2", "revision_connue=", "revision_connue=03",
                              "revision_connue=3x", "autre=3"}) {
        EXPECT_EQ(callJson(Route::ApiSnapshot, {}, token, query)["tables"], state.tables) << query;
    }
    // A refused session stays refused, whatever revision it names.
    EXPECT_EQ(callJson(Route::ApiSnapshot, {}, "inconnu", "revision_connue=3")["__status"], 401);
}

TEST_F(WifiApi, SnapshotSinceARevisionCarriesOnlyTheTablesChangedSince) {
    const std::string token = login("gerant");
    // Applies a snapshot made of tables only and returns the revision reached, which the queries
    // below use as their starting point.
    const auto pushTables = [&](const Json& tables) {
        applySnapshot(state, Json{{"tables", tables}});
        return state.revision;
    };
    const Json members = Json::array({{{"id", "f1"}, {"version_enregistrement", 1}}});
    const Json cash = Json::array({{{"id", "c1"}, {"montant", 500}}});
    // This is the state the client is supposed to hold: both tables as they stood at revision
    // `first`.
    const std::uint64_t first = pushTables({{"fideles_eglise", members}, {"caisse_eglise", cash}});
    // The same members, another cash box: only the cash box changed.
    Json cashAfter = cash;
    cashAfter[0]["montant"] = 700;
    const std::uint64_t second =
        pushTables({{"fideles_eglise", members}, {"caisse_eglise", cashAfter}});
    const auto tablesSince = [&](const std::string& query) {
        return callJson(Route::ApiSnapshot, {}, token, query);
    };
    Json partial = tablesSince("tables_depuis=" + std::to_string(first));
    EXPECT_EQ(partial["tables_partielles"], true);
    // Both tables were pushed again, but the members were identical. A table counts as changed by
    // its content, not because it was part of a push.
    EXPECT_EQ(partial["tables"], Json({{"caisse_eglise", cashAfter}}));
    EXPECT_TRUE(partial["tombstones"].is_array());
    EXPECT_EQ(partial["compte"]["identifiant"], "gerant");
    // From the current revision nothing has changed, so the partial answer holds no table at all.
    EXPECT_EQ(tablesSince("tables_depuis=" + std::to_string(second))["tables"], Json::object());

    // A collaborator's change marks its own table.
    ASSERT_EQ(upsert(token, "f2", "op-f2")["__status"], 200);
    partial = tablesSince("tables_depuis=" + std::to_string(second));
    ASSERT_EQ(partial["tables"].size(), 1U);
    // The table is sent whole, with the untouched f1 beside the new f2; the selection is made by
    // table, not by record.
    EXPECT_EQ(partial["tables"]["fideles_eglise"].size(), 2U);
    // Since `first` the cash box changed through the second push and the members through the
    // upsert, hence both tables.
    EXPECT_EQ(tablesSince("tables_depuis=" + std::to_string(first))["tables"].size(), 2U);

    // Revisions that cannot be told apart get every table, without the mark.
    for (const std::string& query :
         {std::string("tables_depuis="), std::string("tables_depuis=x"),
          "tables_depuis=" + std::to_string(state.revision + 1), std::string("tables_depuis=-1")}) {
        const Json whole = tablesSince(query);
        // Without the mark a client knows that it holds everything and may replace its tables
        // instead of merging them.
        EXPECT_FALSE(whole.contains("tables_partielles")) << query;
        EXPECT_EQ(whole["tables"], state.tables) << query;
    }
    // Tables replaced as a whole (one more table): older revisions get everything again.
    const std::uint64_t third = state.revision;
    // The tables keep their content, but the set of names grows by one. That alone makes the
    // changes since earlier revisions untraceable.
    pushTables({{"fideles_eglise", state.tables["fideles_eglise"]},
                {"caisse_eglise", cashAfter},
                {"materiel_eglise", Json::array()}});
    EXPECT_FALSE(
        tablesSince("tables_depuis=" + std::to_string(third)).contains("tables_partielles"));
    // Tracking starts again at the new revision, from which an empty partial answer is possible
    // once more.
    EXPECT_EQ(tablesSince("tables_depuis=" + std::to_string(state.revision))["tables"],
              Json::object());
}

// --- Mutations -------------------------------------------------------------------------

struct RoleCase {
    std::string identifiant;
    std::string type;
    int status;
};

class MutationRoles : public ::testing::TestWithParam<RoleCase>, public ApiFixture {};

TEST_P(MutationRoles, FollowTheRoleTable) {
    const RoleCase& c = GetParam();
    // Logging in works for every account in the table, even for those whose role allows no
    // writing.
    const std::string token = login(c.identifiant);
    ASSERT_FALSE(token.empty());
    // One body serves both types: a delete reads "id" and an upsert reads "record".
    Json body = {{"type", c.type},
                 {"table", "fideles_eglise"},
                 {"op_uuid", "op"},
                 {"id", "f1"},
                 {"record", {{"id", "f1"}}}};
    EXPECT_EQ(call(Route::ApiMutate, body, token).status, c.status);
    // An accepted change is queued exactly once, and a refused one must not reach the queue at
    // all.
    EXPECT_EQ(state.pending_mutations.size(), c.status == 200 ? 1U : 0U);
}

// In this table gerant, a manager, may write and delete, operatrice may write but not delete, and
// lecteur1 may do neither. Roles outside the known ones get the least, not an error of their own.
INSTANTIATE_TEST_SUITE_P(
    Roles, MutationRoles,
    ::testing::Values(RoleCase{"pasteur", "upsert", 200}, RoleCase{"pasteur", "delete", 200},
                      RoleCase{"gerant", "upsert", 200}, RoleCase{"gerant", "delete", 200},
                      RoleCase{"operatrice", "upsert", 200}, RoleCase{"operatrice", "delete", 403},
                      RoleCase{"lecteur1", "upsert", 403}, RoleCase{"lecteur1", "delete", 403},
                      // unknown and missing roles read only
                      RoleCase{"stagiaire", "upsert", 403}, RoleCase{"benevole", "upsert", 403}));

TEST_F(WifiApi, ReaderIsRefusedBeforeTheBodyIsRead) {
    const std::string token = login("lecteur1");
    // The request has no body. A 403 instead of the 400 for incomplete parameters shows that the
    // role is checked first.
    ApiRequest request;
    request.route = Route::ApiMutate;
    request.bearerToken = token;
    const ApiAnswer answer = handleApi(state, services, request);
    EXPECT_EQ(answer.status, 403);
    EXPECT_EQ(Json::parse(answer.fullBody())["erreur"],
              "Rôle Lecteur : accès strictement en lecture seule.");

    const std::string operatorToken = login("operatrice");
    // Table and op_uuid are missing here as well, yet the answer is about the role: the type alone
    // is enough to refuse an operator.
    EXPECT_EQ(callJson(Route::ApiMutate, {{"type", "delete"}}, operatorToken)["erreur"],
              "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.");
}

TEST_F(WifiApi, RoleComesFromTheLatestAccountNotTheSession) {
    const std::string token = login("gerant");
    // The session still records "gestionnaire" from the login. Demoting the account has to take
    // effect at once, without waiting for a new login.
    state.comptes[0]["role"] = "lecteur";
    EXPECT_EQ(call(Route::ApiMutate, {}, token).status, 403);
}

// One malformed mutation and the message expected for it; the status is 400 in all cases.
struct BadMutation {
    std::string name;
    Json body;
    std::string message;
};

class MutationRefusal : public ::testing::TestWithParam<BadMutation>, public ApiFixture {};

TEST_P(MutationRefusal, StoresAndQueuesNothing) {
    const std::string token = login("gerant");
    // The tables are set directly, without applySnapshot(), so the revision is still 0 for the
    // check below.
    state.tables = {{"fideles_eglise", Json::array()}};
    const int savesBefore = saves;
    const Json answer = callJson(Route::ApiMutate, GetParam().body, token);
    EXPECT_EQ(answer["__status"], 400);
    EXPECT_EQ(answer["erreur"], GetParam().message);
    EXPECT_TRUE(state.pending_mutations.empty());
    // A refused op_uuid must not be remembered, or a corrected request using it again would be
    // taken for a replay.
    EXPECT_TRUE(state.applied_op_uuids.empty());
    EXPECT_EQ(state.tables, Json({{"fideles_eglise", Json::array()}}));
    EXPECT_EQ(state.revision, 0U);
    EXPECT_EQ(saves, savesBefore);
    EXPECT_EQ(recorded, 0);
}

const std::string kIncomplete = "Paramètres de mutation incomplets (table/op_uuid).";
const std::string kNotModule =
    "Table inconnue : seules les fiches des modules peuvent être modifiées.";

// The cases follow the order of the checks. A missing table or op_uuid comes first, then the
// table's name, then the type, then the fields that type needs. "accounts" tries to create an
// owner through a mutation and is otherwise well formed, so only the table's name stops it. "type"
// has no id either, but is refused for its type. A record given as an array is treated as missing,
// and an id that is a number is not accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, MutationRefusal,
    ::testing::Values(
        BadMutation{"empty", Json::object(), kIncomplete},
        BadMutation{"noOp", {{"type", "upsert"}, {"table", "fideles_eglise"}}, kIncomplete},
        BadMutation{"noTable", {{"type", "upsert"}, {"op_uuid", "a"}}, kIncomplete},
        BadMutation{"accounts",
                    {{"type", "upsert"},
                     {"table", "comptes"},
                     {"op_uuid", "a"},
                     {"record", {{"id", "c-x"}, {"role", "proprietaire"}}}},
                    kNotModule},
        BadMutation{"meta",
                    {{"type", "delete"}, {"table", "meta"}, {"op_uuid", "a"}, {"id", "x"}},
                    kNotModule},
        BadMutation{"type",
                    {{"type", "patch"}, {"table", "fideles_eglise"}, {"op_uuid", "a"}},
                    "Type de mutation inconnu."},
        BadMutation{"deleteNoId",
                    {{"type", "delete"}, {"table", "fideles_eglise"}, {"op_uuid", "a"}},
                    "Identifiant à supprimer manquant."},
        BadMutation{"noRecord",
                    {{"type", "upsert"},
                     {"table", "fideles_eglise"},
                     {"op_uuid", "a"},
                     {"record", Json::array()}},
                    "Enregistrement manquant."},
        BadMutation{"noRecordId",
                    {{"type", "upsert"},
                     {"table", "fideles_eglise"},
                     {"op_uuid", "a"},
                     {"record", {{"id", 5}}}},
                    "Identifiant d'enregistrement manquant."}),
    [](const auto& test) { return test.param.name; });

TEST_F(WifiApi, UpsertOfANewRecord) {
    const std::string token = login("gerant");
    now += 1234;
    // A cree_le sent along is ignored: both dates of a new record come from the server's clock.
    const Json answer = upsert(token, "f1", "op-1", {{"cree_le", "ignoré"}});
    ASSERT_EQ(answer["__status"], 200);
    const Json& record = answer["record"];
    EXPECT_EQ(record["id"], "f1");
    EXPECT_EQ(record["nom"], "Fiche f1");
    EXPECT_EQ(record["version_enregistrement"], 1);
    EXPECT_EQ(record["op_uuid"], "op-1");
    // kStart is 2025-12-06T05:46:40.000Z, and 1234 ms later gives 41.234 seconds.
    EXPECT_EQ(record["cree_le"], "2025-12-06T05:46:41.234Z");
    EXPECT_EQ(record["modifie_le"], "2025-12-06T05:46:41.234Z");
    EXPECT_EQ(record["est_formation"], false);
    EXPECT_EQ(answer["revision"], 1);
    // The answer holds the record exactly as it was stored, with the fields the server added.
    EXPECT_EQ(state.tables["fideles_eglise"], Json::array({record}));
    ASSERT_EQ(state.pending_mutations.size(), 1U);
    // The queue entry is compared as a whole. It carries the complete stored record and the
    // account's identifier, so whoever takes it over needs nothing else from the tables.
    EXPECT_EQ(state.pending_mutations[0], Json({{"op_uuid", "op-1"},
                                                {"type", "upsert"},
                                                {"table", "fideles_eglise"},
                                                {"record", record},
                                                {"utilisateur", "gerant"}}));
    ASSERT_EQ(state.applied_op_uuids.size(), 1U);
    EXPECT_TRUE(state.applied_op_uuids.contains("op-1"));
    EXPECT_EQ(recorded, 1);
}

// `extra` is added to the upsert request, and `storedVersion` is the version the record must have
// afterwards, whether or not the change was accepted.
struct VersionCase {
    std::string name;
    Json extra;
    int status;
    std::uint64_t storedVersion;
};

class VersionCheck : public ::testing::TestWithParam<VersionCase>, public ApiFixture {};

TEST_P(VersionCheck, ComparesBaseAndStoredVersions) {
    const std::string token = login("gerant");
    // f1 stands second, behind a record without a version, so the update has to find it by id and
    // replace it in place.
    state.tables = {
        {"fideles_eglise",
         Json::array({{{"id", "f0"}},
                      {{"id", "f1"}, {"version_enregistrement", 3}, {"cree_le", "hier"}}})}};
    const Json answer = upsert(token, "f1", "op-v", GetParam().extra);
    EXPECT_EQ(answer["__status"], GetParam().status);
    const Json& stored = state.tables["fideles_eglise"][1];
    EXPECT_EQ(stored["version_enregistrement"], GetParam().storedVersion);
    if (GetParam().status == 409) {
        EXPECT_EQ(answer["ok"], false);
        EXPECT_EQ(answer["conflit"], true);
        EXPECT_EQ(answer["erreur"], "Conflit de version : cette fiche a été modifiée ailleurs.");
        // A conflict returns the record as stored, which lets the client show or merge the other
        // change.
        EXPECT_EQ(answer["current"], stored);
        EXPECT_EQ(answer["revision"], 0);
        EXPECT_TRUE(state.pending_mutations.empty());
        EXPECT_TRUE(state.applied_op_uuids.empty());
    } else if (GetParam().status == 400) {
        EXPECT_EQ(answer["erreur"], "Version de base invalide.");
        EXPECT_TRUE(state.pending_mutations.empty());
        EXPECT_TRUE(state.applied_op_uuids.empty());
        EXPECT_EQ(state.revision, 0U);
    } else {
        // The creation date belongs to the first write and survives the update.
        EXPECT_EQ(stored["cree_le"], "hier");
        EXPECT_EQ(stored["nom"], "Fiche f1");
        EXPECT_EQ(state.tables["fideles_eglise"].size(), 2U);
    }
}

// The stored version is 3. A base below it is a conflict unless `force` is the boolean true. An
// accepted change gets the greater of base and stored version plus one: base 2 forced gives 4,
// base 3 gives 4, base 5 gives 6, and no base gives 4. "largestSafe" ends on 9007199254740991,
// which is 2^53 - 1, the last whole number a double counts up to without gaps. "wraps" is the
// largest 64-bit value, where adding one would give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCheck,
    ::testing::Values(
        VersionCase{"stale", {{"base_version", 2}}, 409, 3},
        VersionCase{"staleForced", {{"base_version", 2}, {"force", true}}, 200, 4},
        VersionCase{"forceNotBoolean", {{"base_version", 2}, {"force", "true"}}, 409, 3},
        VersionCase{"same", {{"base_version", 3}}, 200, 4},
        VersionCase{"ahead", {{"base_version", 5}}, 200, 6},
        VersionCase{"none", Json::object(), 200, 4},
        VersionCase{"null", {{"base_version", nullptr}}, 200, 4},
        VersionCase{
            "largestSafe", {{"base_version", 9007199254740990ULL}}, 200, 9007199254740991ULL},
        // A version the interface's numbers cannot hold, or no whole number.
        VersionCase{"beyondSafe", {{"base_version", 9007199254740992ULL}}, 400, 3},
        VersionCase{"wraps", {{"base_version", 18446744073709551615ULL}}, 400, 3},
        VersionCase{"text", {{"base_version", "1"}}, 400, 3},
        VersionCase{"fraction", {{"base_version", 3.5}}, 400, 3},
        VersionCase{"wholeButFloat", {{"base_version", 3.0}}, 400, 3},
        VersionCase{"negative", {{"base_version", -1}}, 400, 3}),
    [](const auto& test) { return test.param.name; });

TEST_F(WifiApi, StoredRecordWithoutVersionCountsAsOne) {
    const std::string token = login("gerant");
    state.tables = {
        {"fideles_eglise", Json::array({{{"id", "f1"}, {"version_enregistrement", "x"}}})}};
    // The stored version "x" is not a number and counts as 1, so base 0 is stale. Base 1 then
    // matches and the record moves on to version 2.
    EXPECT_EQ(upsert(token, "f1", "a", {{"base_version", 0}})["__status"], 409);
    EXPECT_EQ(upsert(token, "f1", "b", {{"base_version", 1}})["record"]["version_enregistrement"],
              2);
}

TEST_F(WifiApi, AnAppliedMutationIsOnTheDiskWithItsPendingQueueBeforeTheAnswer) {
    std::vector<std::string> steps;
    // These replacements write down the order of the calls. The queue's length at the moment of
    // saving shows whether the mutation was already in the state that reached the disk.
    services.saveState = [&](const SharedState& saved) {
        steps.push_back("etat:" + std::to_string(saved.pending_mutations.size()));
        return true;
    };
    services.recordOperation = [&](const SharedState&, const AppliedOperation& operation) {
        steps.push_back("operation:" + operation.opUuid);
    };
    const std::string token = login("gerant");
    // The login has saved too; its step is dropped so that only the mutations are listed.
    steps.clear();
    upsert(token, "f1", "op-1");
    callJson(Route::ApiMutate,
             {{"type", "delete"}, {"table", "fideles_eglise"}, {"op_uuid", "op-2"}, {"id", "f1"}},
             token);
    // For each mutation the state is saved first, already holding the queued entry (1, then 2),
    // and the operation is recorded after it.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"etat:1", "operation:op-1", "etat:2", "operation:op-2"}));
    // Refusals and replays write nothing.
    upsert(token, "f1", "op-1");
    callJson(Route::ApiMutate, {{"type", "upsert"}, {"table", "comptes"}, {"op_uuid", "op-3"}},
             token);
    EXPECT_EQ(steps.size(), 4U);
}

TEST_F(WifiApi, AMutationThatCannotReachTheDiskIsRefusedAndChangesNothing) {
    const std::string token = login("gerant");
    upsert(token, "f1", "op-1");
    const Json before = state.tables;
    const Json tombstonesBefore = state.tombstones;
    const auto pendingBefore = state.pending_mutations.size();
    // From here on the fixture's save reports failure, while the login and the first upsert were
    // saved normally.
    saveWorks = false;
    const Json update = upsert(token, "f1", "op-2", {{"base_version", 1}});
    const Json removal = callJson(
        Route::ApiMutate,
        {{"type", "delete"}, {"table", "fideles_eglise"}, {"op_uuid", "op-3"}, {"id", "f1"}},
        token);
    for (const Json& refused : {update, removal}) {
        EXPECT_EQ(refused["__status"], 503);
        EXPECT_EQ(refused["ok"], false);
    }
    // The tables, tombstones, queue and revision must all be as before. If any of them kept the
    // change, clients would see data that a restart loses.
    EXPECT_EQ(state.tables, before);
    EXPECT_EQ(state.tombstones, tombstonesBefore);
    EXPECT_EQ(state.pending_mutations.size(), pendingBefore);
    EXPECT_EQ(state.revision, 1U);
    // Had op-2 been remembered as applied, the retry below would be answered as a replay and the
    // change would be lost.
    EXPECT_FALSE(state.applied_op_uuids.contains("op-2"));
    EXPECT_FALSE(state.applied_op_uuids.contains("op-3"));

    // Once the disk takes it, the same change from the phone's queue goes through.
    saveWorks = true;
    const Json retried = upsert(token, "f1", "op-2", {{"base_version", 1}});
    EXPECT_EQ(retried["__status"], 200);
    // The retry builds on version 1, which the failed attempt left in place, and so reaches 2.
    EXPECT_EQ(retried["record"]["version_enregistrement"], 2);
}

TEST_F(WifiApi, ReplayedOperationIsIdempotent) {
    const std::string token = login("gerant");
    upsert(token, "f1", "op-1");
    // Base 0 against the stored version 1 would be a conflict. The 200 shows that a known op_uuid
    // is recognised before versions are compared.
    const Json replay = upsert(token, "f1", "op-1", {{"base_version", 0}});
    EXPECT_EQ(replay["__status"], 200);
    EXPECT_EQ(replay["ok"], true);
    EXPECT_EQ(replay["idempotent"], true);
    EXPECT_EQ(replay["revision"], 1);
    // The replay is confirmed to the client but neither queued again nor applied: the record stays
    // at version 1.
    EXPECT_EQ(state.pending_mutations.size(), 1U);
    EXPECT_EQ(state.tables["fideles_eglise"][0]["version_enregistrement"], 1);
}

TEST_F(WifiApi, DeleteOfAnAbsentRecordStillLeavesItsTrace) {
    const std::string token = login("gerant");
    // Both tombstones carry the id f9, in different tables. Only the one of the table named in the
    // request may be replaced.
    state.tombstones =
        Json::array({{{"table", "fideles_eglise"}, {"id", "f9"}, {"deleted_at", "x"}},
                     {{"table", "caisse_eglise"}, {"id", "f9"}}});
    now += 5;
    const Json answer = callJson(
        Route::ApiMutate,
        {{"type", "delete"}, {"table", "fideles_eglise"}, {"op_uuid", "d-1"}, {"id", "f9"}}, token);
    EXPECT_EQ(answer["__status"], 200);
    // The revision rises although no record was removed, because the tombstone is new information
    // for the other clients.
    EXPECT_EQ(answer["revision"], 1);
    // Deleting from a table that does not exist must not create it.
    EXPECT_FALSE(state.tables.contains("fideles_eglise"));
    // The old trace is removed and the new one added at the end, with the server's time (kStart +
    // 5 ms) and the author.
    EXPECT_EQ(state.tombstones, Json::array({{{"table", "caisse_eglise"}, {"id", "f9"}},
                                             {{"table", "fideles_eglise"},
                                              {"id", "f9"},
                                              {"deleted_at", "2025-12-06T05:46:40.005Z"},
                                              {"deleted_by", "gerant"}}}));
    EXPECT_EQ(state.pending_mutations[0], Json({{"op_uuid", "d-1"},
                                                {"type", "delete"},
                                                {"table", "fideles_eglise"},
                                                {"id", "f9"},
                                                {"utilisateur", "gerant"}}));
}

TEST_F(WifiApi, DeleteRemovesEveryRecordWithTheIdAndUpsertRemovesItsTombstone) {
    const std::string token = login("gerant");
    // The id f1 occurs twice, around f2. Removing only the first match would leave a deleted
    // record visible.
    state.tables = {
        {"fideles_eglise", Json::array({{{"id", "f1"}}, {{"id", "f2"}}, {{"id", "f1"}}})}};
    callJson(Route::ApiMutate,
             {{"type", "delete"}, {"table", "fideles_eglise"}, {"op_uuid", "d"}, {"id", "f1"}},
             token);
    EXPECT_EQ(state.tables["fideles_eglise"], Json::array({{{"id", "f2"}}}));
    upsert(token, "f1", "u");
    // Writing the id again cancels its deletion; otherwise the record would be listed as present
    // and as deleted at once.
    EXPECT_TRUE(state.tombstones.empty());
}

TEST_F(WifiApi, AccountWithoutIdentifierWritesAsCollab) {
    const std::string token = login("gerant");
    // The identifier is removed after the login. The session still holds "gerant", so the name in
    // the queue is read from the account, with "collab" as its replacement.
    state.comptes[0].erase("identifiant");
    upsert(token, "f1", "op-1");
    EXPECT_EQ(state.pending_mutations[0]["utilisateur"], "collab");
}

TEST_F(WifiApi, StoredVersionAtTheLimitCannotGrowFurther) {
    const std::string token = login("gerant");
    // The first value is 2^53 - 1, and one more would leave the range that doubles hold exactly.
    // The second is the largest 64-bit value, and one more would wrap to 0.
    for (const std::uint64_t stored : {9007199254740991ULL, 18446744073709551615ULL}) {
        state.tables = {
            {"fideles_eglise", Json::array({{{"id", "f1"}, {"version_enregistrement", stored}}})}};
        // Neither leaving the base version out nor forcing the change gets past the limit.
        for (const Json& extra : {Json::object(), Json({{"base_version", 4}, {"force", true}})}) {
            // The same op_uuid serves all four attempts, which works only because a refused
            // operation is not remembered as applied.
            const Json answer = upsert(token, "f1", "op-max", extra);
            EXPECT_EQ(answer["__status"], 400) << stored << extra.dump();
            EXPECT_EQ(answer["erreur"], "Version d'enregistrement hors limites.");
            EXPECT_EQ(state.tables["fideles_eglise"][0]["version_enregistrement"], stored);
        }
    }
    EXPECT_TRUE(state.pending_mutations.empty());
}

TEST_F(WifiApi, AppliedOperationsOutliveThousandsOfNewerOnes) {
    const std::string token = login("gerant");
    ASSERT_EQ(upsert(token, "f1", "op-premiere")["__status"], 200);
    // No base version is sent, so each upsert is accepted on top of the one before. The one-second
    // steps add up to 5000 seconds, but each call renews the session.
    for (int i = 0; i < 5000; ++i) {
        now += 1000;
        ASSERT_EQ(upsert(token, "f1", "op-" + std::to_string(i))["__status"], 200);
    }
    // The first op_uuid must still be known after 5000 newer ones: dropping old entries would let
    // a late replay apply twice.
    EXPECT_EQ(upsert(token, "f1", "op-premiere")["idempotent"], true);
    // The first upsert and the 5000 that follow make 5001; the replay adds none.
    EXPECT_EQ(state.pending_mutations.size(), 5001U);
    EXPECT_EQ(recorded, 5001);
}

TEST_F(WifiApi, OverlongOperationIdentifiersAreRefused) {
    const std::string token = login("gerant");
    // The limit is 128 characters: 129 is refused and exactly 128 is accepted.
    const Json answer = upsert(token, "f1", std::string(129, 'o'));
    EXPECT_EQ(answer["__status"], 400);
    EXPECT_EQ(answer["erreur"], "Identifiant d'opération trop long.");
    EXPECT_EQ(upsert(token, "f1", std::string(128, 'o'))["__status"], 200);
}

}  // namespace
}  // namespace orvane::lan
