/*
 * Runs requests through handleApi in the test process, against a state seeded with accounts and
 * services whose clock, tokens and save results the test controls. Each request helper ends in
 * call(): callJson parses its answer, and login and upsert build their bodies for callJson. A test
 * normally logs in first and hands the token it gets to later calls, all of which share the same
 * state and counters.
 */
#include "api_fixture.h"

namespace orvane::lan::testing {

ApiFixture::ApiFixture() {
    // The callbacks capture this and read the fields when called, so changing now or saveWorks
    // affects the next request. A copied fixture's callbacks would still point at the first one.
    services.now = [this] { return now; };
    services.newToken = [this] {
        ++tokensIssued;
        std::string token = std::to_string(tokensIssued);
        // Pads to 64 characters while keeping tokens distinct: the first is 63 times 'a' then "1",
        // the tenth 62 times 'a' then "10".
        return std::string(64 - token.size(), 'a') + token;
    };
    services.saveState = [this](const SharedState&) {
        ++saves;
        return saveWorks;
    };
    services.recordOperation = [this](const SharedState&, const AppliedOperation&) { ++recorded; };
    state.comptes = Json::array({
        account("c-gest", "gerant", "gestionnaire"),
        account("c-oper", "operatrice", "operateur"),
        account("c-lect", "lecteur1", "lecteur"),
        account("c-prop", "pasteur", "proprietaire"),
        account("c-inconnu", "stagiaire", "invite_special"),
        account("c-sans-role", "benevole", nullptr),
    });
    state.structure = Json{{"nomOrganisme", "Église de la Grâce"}};
}

Json ApiFixture::account(const std::string& id, const std::string& identifiant, const Json& role) {
    Json account = Json::object();
    account["id"] = id;
    account["identifiant"] = identifiant;
    account["nom_complet"] = "Nom de " + identifiant;
    // A null role leaves the key out altogether, which is how "benevole" differs from an account
    // with an unknown role.
    if (!role.is_null()) account["role"] = role;
    account["actif"] = true;
    account["premier_acces"] = false;
    account["sel_hex"] = "00112233445566778899aabbccddeeff";
    // login() rebuilds these two values from the identifier, so the prefixes must change in both
    // places.
    account["pin_hash_hex"] = "pin-" + identifiant;
    account["mot_de_passe_hash_hex"] = "mdp-" + identifiant;
    return account;
}

ApiAnswer ApiFixture::call(Route route, const Json& body, const std::string& token,
                           const std::string& query, const std::string& address) {
    ApiRequest request;
    request.route = route;
    request.body = body.dump();
    request.bearerToken = token;
    request.query = query;
    request.clientAddress = address;
    return handleApi(state, services, request);
}

Json ApiFixture::callJson(Route route, const Json& body, const std::string& token,
                          const std::string& query, const std::string& address) {
    const ApiAnswer answer = call(route, body, token, query, address);
    Json parsed = Json::parse(answer.fullBody());
    // Adding the status needs the answer to be a JSON object; use call() for routes that answer
    // anything else.
    parsed["__status"] = answer.status;
    return parsed;
}

std::string ApiFixture::login(const std::string& identifiant) {
    const Json answer =
        callJson(Route::ApiLogin, {{"identifiant", identifiant},
                                   {"pin_hash_hex", "pin-" + identifiant},
                                   {"mot_de_passe_hash_hex", "mdp-" + identifiant}});
    return answer.value("token", std::string());
}

Json ApiFixture::upsert(const std::string& token, const std::string& id, const std::string& opUuid,
                        Json extra) {
    Json record = {{"id", id}, {"nom", "Fiche " + id}};
    Json body = {{"type", "upsert"}, {"table", "fideles_eglise"}, {"op_uuid", opUuid}};
    body["record"] = record;
    // Applied last, so extra replaces whole top-level keys: passing "record" drops the default id
    // and nom instead of merging with them.
    for (auto& [key, value] : extra.items()) body[key] = value;
    return callJson(Route::ApiMutate, body, token);
}

}  // namespace orvane::lan::testing
