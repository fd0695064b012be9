// libFuzzer target for the LAN API handlers: each input is a sequence of requests (route,
// session, query, body, time passing) played against one shared state holding accounts of
// every role, invitations and records. Whatever the bodies hold, every answer must be one of
// the known statuses with a JSON body, versions must stay within what the interface's numbers
// hold, the revision must never go back, and a mutation replayed must never be applied twice.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lan/wifi_api.h"

namespace {

using orvane::lan::ApiAnswer;
using orvane::lan::ApiRequest;
using orvane::lan::ApiServices;
using orvane::lan::Json;
using orvane::lan::Route;
using orvane::lan::SharedState;

constexpr std::uint64_t kStart = 1'765'000'000'000;
// This is 2^53 - 1: up to here a double tells every integer from its neighbours, whereas 2^53 and
// 2^53 + 1 share one value.
constexpr std::uint64_t kMaxVersion = 9007199254740991ULL;

// A trap still fires in builds where assert is compiled out, and libFuzzer reports it as a crash
// with the input that caused it.
void check(bool condition) {
    if (!condition) __builtin_trap();
}

// The hashes are readable text derived from the identifier, so a matching login body needs no
// hashing: gerant goes with pin-gerant and mdp-gerant.
Json account(const std::string& id, const std::string& identifiant, const char* role,
             bool firstAccess) {
    return {{"id", id},
            {"identifiant", identifiant},
            {"nom_complet", "Nom de " + identifiant},
            {"role", role},
            {"actif", true},
            {"premier_acces", firstAccess},
            {"sel_hex", "00"},
            {"pin_hash_hex", "pin-" + identifiant},
            {"mot_de_passe_hash_hex", "mdp-" + identifiant}};
}

SharedState initialState() {
    SharedState state;
    state.comptes = Json::array({account("c-1", "gerant", "gestionnaire", false),
                                 account("c-2", "operatrice", "operateur", false),
                                 account("c-3", "lecteur", "lecteur", false),
                                 account("c-4", "nouveau", "operateur", true)});
    // The invitation belongs to c-4, the one account still at its first access. It expires 900000
    // ms after the start, and a step moves the clock by up to 400000 ms, so three steps can go
    // past it.
    state.invitations = Json::array({{{"code", "123456"},
                                      {"collaborateur_id", "c-4"},
                                      {"identifiant", "nouveau"},
                                      {"expire_le_ms", kStart + 900000},
                                      {"statut", "active"}}});
    // f-2 already holds the largest version allowed, so any increment that is not refused would be
    // caught by checkVersions.
    state.tables = {
        {"fideles_eglise", Json::array({{{"id", "f-1"}, {"version_enregistrement", 3}},
                                        {{"id", "f-2"}, {"version_enregistrement", kMaxVersion}}})},
        {"caisse_eglise", Json::array()}};
    return state;
}

constexpr std::array kRoutes{Route::ApiInfo,    Route::ApiSalt,   Route::ApiLogin,
                             Route::ApiLogout,  Route::ApiMutate, Route::ApiRejoindre,
                             Route::ApiSnapshot};
// Only the first two names are tables in the initial state; comptes is a field beside the tables,
// so mutations aimed at the accounts are tried as well.
constexpr std::array<const char*, 6> kTables{
    "fideles_eglise", "caisse_eglise", "comptes", "dimes_offrandes", "", "materiel_eglise"};

// Picks a JSON type before its content, so a field often meets a type it does not expect. Unsigned
// and signed integers are separate cases so that values above the signed 64-bit maximum and
// negative values can both occur.
Json fuzzedValue(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
            return input.ConsumeIntegral<std::uint64_t>();
        case 1:
            return input.ConsumeIntegral<std::int64_t>();
        case 2:
            return input.ConsumeFloatingPoint<double>();
        case 3:
            return input.ConsumeBool();
        case 4:
            return nullptr;
        case 5:
            return Json::array({input.ConsumeIntegral<std::uint8_t>()});
        default:
            return input.ConsumeRandomLengthString(64);
    }
}

// A body shaped like what the route expects, with fuzzed values, or raw fuzzed bytes.
std::string fuzzedBody(FuzzedDataProvider& input, Route route) {
    if (input.ConsumeBool()) return input.ConsumeRandomLengthString(4096);
    Json body = Json::object();
    switch (route) {
        case Route::ApiLogin: {
            static constexpr std::array<const char*, 5> kNames{"gerant", " GERANT ", "nouveau",
                                                               "inconnu", "lecteur"};
            const std::string name = input.PickValueInArray(kNames);
            body["identifiant"] = name;
            // These follow the pattern of account(), so gerant with pin-gerant matches the stored
            // value and faux matches no account.
            body["pin_hash_hex"] = input.ConsumeBool() ? "pin-" + name : "faux";
            body["mot_de_passe_hash_hex"] = input.ConsumeBool() ? "mdp-" + name : "faux";
            if (input.ConsumeBool()) {
                body["nouveau_sel_hex"] = "11";
                body["nouveau_pin_hash_hex"] = "pin-nouveau";
                body["nouveau_mdp_hash_hex"] = "mdp-nouveau";
            }
            if (input.ConsumeBool()) body["code_invite"] = "123456";
            if (input.ConsumeBool()) body["device_label"] = fuzzedValue(input);
            break;
        }
        case Route::ApiRejoindre:
            // Random text would hardly ever hit the code of the seeded invitation, so it is
            // offered half the time.
            body["code"] = input.ConsumeBool() ? Json("123456") : fuzzedValue(input);
            break;
        case Route::ApiMutate: {
            body["type"] = input.ConsumeBool() ? "upsert" : (input.ConsumeBool() ? "delete" : "x");
            body["table"] = input.PickValueInArray(kTables);
            // With 41 possible identifiers over at most 32 steps, an input easily reuses one with
            // a different body.
            body["op_uuid"] = "op-" + std::to_string(input.ConsumeIntegralInRange(0, 40));
            // Of the five identifiers f-0 to f-4, the initial state holds f-1 and f-2 in
            // fideles_eglise, so both updates and creations come up.
            const std::string id = "f-" + std::to_string(input.ConsumeIntegralInRange(0, 4));
            body["id"] = id;
            Json record = {{"id", id}, {"nom", input.ConsumeRandomLengthString(32)}};
            if (input.ConsumeBool()) record["version_enregistrement"] = fuzzedValue(input);
            body["record"] = input.ConsumeBool() ? record : fuzzedValue(input);
            if (input.ConsumeBool()) body["base_version"] = fuzzedValue(input);
            if (input.ConsumeBool()) body["force"] = input.ConsumeBool();
            break;
        }
        default:
            break;
    }
    // Fuzzed texts may be invalid UTF-8: they travel as such, and the server must cope.
    return body.dump(-1, ' ', false, Json::error_handler_t::ignore);
}

// Every record the server wrote (it sets its op_uuid) has a version the interface can hold.
void checkVersions(const SharedState& state) {
    for (const auto& [name, records] : state.tables.items()) {
        if (!records.is_array()) continue;
        for (const Json& record : records) {
            // The seeded records carry no op_uuid and are skipped until a mutation rewrites them.
            if (!record.contains("op_uuid")) continue;
            const auto version = orvane::lan::unsignedValue(record, "version_enregistrement");
            if (version) check(*version <= kMaxVersion);
        }
    }
}

}  // namespace

// State, clock and token counter are all local, so inputs do not influence one another and a
// failing input can be replayed alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    SharedState state = initialState();
    std::uint64_t now = kStart;
    int tokens = 0;
    ApiServices services;
    // Captured by reference: the handlers see the clock move when the step loop advances now.
    services.now = [&] { return now; };
    // Tokens are 64 characters long, unique and predictable: the first is 63 times the letter a
    // followed by 1. Real randomness would make failures impossible to reproduce.
    services.newToken = [&] {
        const std::string count = std::to_string(++tokens);
        return std::string(64 - count.size(), 'a') + count;
    };
    std::size_t recorded = 0;
    services.recordOperation = [&](const SharedState&, const orvane::lan::AppliedOperation&) {
        ++recorded;
    };

    const auto call = [&](Route route, const std::string& token, const std::string& query,
                          const std::string& body) {
        ApiRequest request;
        request.route = route;
        request.bearerToken = token;
        request.query = query;
        request.body = body;
        request.clientAddress = "192.168.1." + std::to_string(tokens % 4);
        return orvane::lan::handleApi(state, services, request);
    };
    // Sessions of a manager, an operator and a reader.
    std::array<std::string, 4> sessions{};
    // Three names for four slots: the last session stays empty, so the step loop also plays
    // requests without a token.
    const std::array<const char*, 3> names{"gerant", "operatrice", "lecteur"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = names[i];
        const Json answer = Json::parse(call(Route::ApiLogin, "", "",
                                             Json({{"identifiant", name},
                                                   {"pin_hash_hex", "pin-" + name},
                                                   {"mot_de_passe_hash_hex", "mdp-" + name}})
                                                 .dump())
                                            .fullBody());
        sessions[i] = answer.value("token", std::string());
    }

    // The cap bounds the time spent on one input. Once the bytes run out the provider only returns
    // default values, so going on would add nothing.
    for (int step = 0; step < 32 && input.remaining_bytes() > 0; ++step) {
        const Route route = input.PickValueInArray(kRoutes);
        std::string token = sessions[input.ConsumeIntegralInRange<std::size_t>(0, 3)];
        if (input.ConsumeBool()) token = input.ConsumeRandomLengthString(80);
        const std::string query = input.ConsumeBool()
                                      ? "identifiant=" + input.ConsumeRandomLengthString(40)
                                      : input.ConsumeRandomLengthString(40);
        // Time only moves forward, by at most 12800000 ms over the 32 steps, which lets sessions
        // and invitations age between requests.
        now += input.ConsumeIntegralInRange<std::uint64_t>(0, 400000);
        const std::string body = fuzzedBody(input, route);

        // Both are read before the call because handleApi changes the state in place.
        const std::uint64_t revisionBefore = state.revision;
        const std::size_t pendingBefore = state.pending_mutations.size();
        const ApiAnswer answer = call(route, token, query, body);
        // The handlers are called without the request gate in front of them, so its 413 and 503
        // have no place in this list.
        check(answer.status == 200 || answer.status == 400 || answer.status == 401 ||
              answer.status == 403 || answer.status == 404 || answer.status == 409);
        // Parsing without exceptions turns malformed JSON into a discarded value, which then fails
        // the object check.
        const Json parsed = Json::parse(answer.fullBody(), nullptr, false);
        check(parsed.is_object());
        if (route != Route::ApiInfo) check(parsed.contains("ok") && parsed["ok"].is_boolean());
        if (answer.status != 200) {
            check(parsed["ok"] == false);
            check(parsed.contains("erreur") && parsed["erreur"].is_string());
        }
        check(state.revision >= revisionBefore);
        checkVersions(state);
        // Both start at zero, so equality means that every operation remembered as applied was
        // also handed to recordOperation, once.
        check(state.applied_op_uuids.size() == recorded);

        // A 200 without the idempotent field is a mutation applied for the first time: it must
        // queue exactly one pending mutation and raise the revision by one. The replay below runs
        // at the same clock value, so the session cannot have expired in between.
        if (route == Route::ApiMutate && answer.status == 200 && !parsed.contains("idempotent")) {
            check(state.pending_mutations.size() == pendingBefore + 1);
            check(state.revision == revisionBefore + 1);
            // The same request again is recognised and applies nothing.
            const ApiAnswer replay = call(route, token, query, body);
            const Json replayed = Json::parse(replay.fullBody(), nullptr, false);
            check(replay.status == 200 && replayed.value("idempotent", false));
            check(state.pending_mutations.size() == pendingBefore + 1);
            check(state.revision == revisionBefore + 1);
        } else if (route == Route::ApiMutate) {
            // Refused mutations and recognised repeats both end here, and neither may queue
            // anything.
            check(state.pending_mutations.size() == pendingBefore);
        }
    }
    return 0;
}
