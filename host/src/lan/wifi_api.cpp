/*
 * Answers the LAN API: one entry point hands each request to a handler, which reads or changes the
 * shared state and returns a status with JSON text. The handlers that take an identifier, a PIN or
 * an invitation code ask the shared attempts throttle first. A login opens the session whose token
 * snapshot and mutate turn back into an account of the state. A mutation is checked, queued and
 * saved before it shows in the tables from which the next snapshot is built. The handlers keep
 * references into the state across their steps, so nothing else may change it while one runs.
 */
#include "lan/wifi_api.h"

#include <algorithm>
#include <array>
#include <variant>

#include "lan/http_request.h"
#include "lan/sessions.h"
#include "lan/text.h"

namespace orvane::lan {
namespace {

// The tables a mutation may name, matched exactly; adding a name here opens that table to writes
// from collaborators.
constexpr std::array<std::string_view, 5> kModuleTables{
    "fideles_eglise", "cultes_evenements", "dimes_offrandes", "materiel_eglise", "caisse_eglise"};
constexpr std::array<std::string_view, 4> kKnownRoles{"proprietaire", "gestionnaire", "operateur",
                                                      "lecteur"};
// The largest integer the interface's numbers hold exactly (2^53 - 1).
constexpr std::uint64_t kMaxVersion = 9007199254740991ULL;
constexpr std::size_t kBodyNestingLimit = 256;
// Operation identifiers are UUIDs (36 characters); anything much longer is refused so that the
// kept ones stay small.
constexpr std::size_t kOpUuidLimit = 128;
// Counted in code points, so a label with accented letters may take more than 80 bytes.
constexpr std::size_t kDeviceLabelLength = 80;

constexpr const char* kTooManyAttempts =
    "Trop de tentatives infructueuses : patientez quelques minutes avant de réessayer.";
constexpr const char* kTooManyAttemptsOverall =
    "Trop de tentatives infructueuses sur l'appareil maître : patientez une minute avant de "
    "réessayer.";

// dump() throws on text that is not valid UTF-8. Texts taken from a parsed body are fit for it,
// because the JSON parser has already rejected invalid ones.
ApiAnswer answer(int status, const Json& body) { return {status, body.dump()}; }

ApiAnswer failure(int status, std::string_view message) {
    Json body = Json::object();
    body["ok"] = false;
    body["erreur"] = message;
    return answer(status, body);
}

// Works on a copy, so the stored account keeps its salt and hashes. Every account placed whole in
// an answer passes through here; a new secret field must be added to this list, or login and
// snapshot would send it.
Json withoutSecrets(const Json& account) {
    Json copy = account;
    if (copy.is_object()) {
        copy.erase("sel_hex");
        copy.erase("pin_hash_hex");
        copy.erase("mot_de_passe_hash_hex");
    }
    return copy;
}

bool hasPassword(const Json& account) {
    return !textValue(account, "mot_de_passe_hash_hex").empty();
}

// Deeply nested bodies are refused before parsing, so that a 4 MiB body of brackets cannot
// cost the server its memory.
bool nestingWithin(std::string_view text, std::size_t limit) {
    // Counts only the brackets outside strings: {"a":"[["} reaches depth 1, not 3. The escape flag
    // covers one character, so the quote in \" does not end the string. With a limit of 256, the
    // 257th open bracket is refused.
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket at depth 0 is ignored, so the unsigned depth cannot wrap around.
            // Unbalanced or mismatched brackets are left for the parser to refuse.
            --depth;
        }
    }
    return true;
}

// The caller passes the identifier already in lower case; the stored one is lowered at each
// comparison. Accounts without a text identifier are skipped, and the first of two equal ones
// wins. The answer is an index into the accounts, valid until that list changes.
std::optional<std::size_t> accountByIdentifier(const SharedState& state, const std::string& lower) {
    for (std::size_t i = 0; i < state.comptes.size(); ++i) {
        const Json& account = state.comptes[i];
        if (isText(account, "identifiant") &&
            toLowerCase(account["identifiant"].get_ref<const std::string&>()) == lower) {
            return i;
        }
    }
    return std::nullopt;
}

// Needs no token, so it carries nothing from the accounts or the tables.
ApiAnswer info(const SharedState& state) {
    Json body = Json::object();
    body["mode_principal"] = true;
    body["app_nom"] = state.app_nom;
    body["app_version"] = state.app_version;
    body["structure_nom"] = textValue(state.structure, "nomOrganisme", "Mon Entreprise");
    body["revision"] = state.revision;
    return answer(200, body);
}

// The answer to an attempt that the throttle does not let through, if any.
std::optional<ApiAnswer> throttled(LoginThrottle& throttle, const std::string& addressKey,
                                   std::uint64_t now) {
    switch (throttle.admit(addressKey, now)) {
        case LoginThrottle::Verdict::Allowed:
            return std::nullopt;
        case LoginThrottle::Verdict::Refused:
            return failure(403, kTooManyAttempts);
        case LoginThrottle::Verdict::Busy:
            return failure(403, kTooManyAttemptsOverall);
    }
    // Reached only by a value outside the three verdicts, which is then refused rather than let
    // through.
    return failure(403, kTooManyAttempts);
}

// Salt and login share this key, so the failures of both add up for one address. Rejoindre counts
// under its own prefix.
std::string loginAddressKey(const ApiRequest& request) {
    return "connexion:" + request.clientAddress;
}

// Answering whether an identifier exists is a guess like a login: unknown identifiers count
// against the address.
ApiAnswer salt(SharedState& state, const ApiServices& services, const ApiRequest& request) {
    const std::uint64_t now = services.now();
    const std::string addressKey = loginAddressKey(request);
    // Comes before the lookup, so a blocked address gets the same answer whether the identifier
    // exists or not.
    if (auto refusal = throttled(state.attempts, addressKey, now)) return *refusal;
    const std::string identifier =
        toLowerCase(trimWhitespace(queryValue(request.query, "identifiant")));
    const auto index = accountByIdentifier(state, identifier);
    if (!index) {
        state.attempts.recordFailure(addressKey, now);
        return failure(404, "Identifiant collaborateur introuvable sur l'appareil maître.");
    }
    const Json& account = state.comptes[*index];
    // A revoked account does exist, so this refusal is not counted as a failed guess.
    if (!isTrue(account, "actif"))
        return failure(403, "Ce compte a été révoqué par le Propriétaire.");
    Json body = Json::object();
    body["ok"] = true;
    body["sel_hex"] = isText(account, "sel_hex") ? account["sel_hex"] : Json(nullptr);
    body["a_mot_de_passe"] = hasPassword(account);
    body["premier_acces"] = isTrue(account, "premier_acces");
    return answer(200, body);
}

// Finds the invitation by its exact code, then its account, and tells the phone how to log in. It
// opens no session: the invitation is only reserved here, and becomes used when a login carries
// its code.
ApiAnswer rejoindre(SharedState& state, const ApiServices& services, const ApiRequest& request) {
    const std::uint64_t now = services.now();
    const std::string addressKey = "rejoindre:" + request.clientAddress;
    if (auto refusal = throttled(state.attempts, addressKey, now)) return *refusal;

    const Json body = parseBody(request.body);
    const std::string code(trimWhitespace(textValue(body, "code")));
    Json* invitation = nullptr;
    // An empty code is never searched for, so it cannot match an invitation whose code is empty.
    if (!code.empty()) {
        for (Json& candidate : state.invitations) {
            if (isText(candidate, "code") &&
                candidate["code"].get_ref<const std::string&>() == code) {
                invitation = &candidate;
                break;
            }
        }
    }
    // Only an unknown code counts against the address; a used, cancelled or expired one is refused
    // without being counted.
    if (invitation == nullptr) {
        state.attempts.recordFailure(addressKey, now);
        return failure(404, "Code d'invitation introuvable sur l'appareil maître.");
    }
    const std::string status = textValue(*invitation, "statut");
    if (status == "consommee") return failure(400, "Cette invitation a déjà été utilisée.");
    if (status == "annulee") return failure(400, "Cette invitation a été annulée.");
    const auto expires = unsignedValue(*invitation, "expire_le_ms");
    // A missing limit or 0 means that the invitation does not expire by time. The limit itself
    // still passes: with a limit of 1000, a request at 1000 is accepted and one at 1001 is
    // refused.
    if (expires && *expires != 0 && *expires < now) {
        (*invitation)["statut"] = "expiree";
        state.invitations_changed = true;
        return failure(400,
                       "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au "
                       "propriétaire.");
    }

    const std::string collaboratorId = textValue(*invitation, "collaborateur_id");
    const bool hasIdentifier = isText(*invitation, "identifiant");
    const std::string identifier = toLowerCase(textValue(*invitation, "identifiant"));
    const Json* account = nullptr;
    // Either link is enough, and the first account in list order that matches one of them is
    // taken. The isText tests require the field on both sides, so two missing fields do not count
    // as a match.
    for (const Json& candidate : state.comptes) {
        const bool sameId = isText(*invitation, "collaborateur_id") && isText(candidate, "id") &&
                            candidate["id"].get_ref<const std::string&>() == collaboratorId;
        const bool sameIdentifier =
            hasIdentifier && isText(candidate, "identifiant") &&
            toLowerCase(candidate["identifiant"].get_ref<const std::string&>()) == identifier;
        if (sameId || sameIdentifier) {
            account = &candidate;
            break;
        }
    }
    if (account == nullptr) return failure(404, "Compte collaborateur associé introuvable.");
    if (!isTrue(*account, "actif")) return failure(403, "Ce compte collaborateur a été révoqué.");

    (*invitation)["statut"] = "reservee";
    // A reserved invitation is not among the statuses refused above, so the same code can be
    // entered again until it expires, is cancelled or is used by a login.
    state.invitations_changed = true;
    Json result = Json::object();
    result["ok"] = true;
    result["identifiant"] = textValue(*account, "identifiant");
    result["nom_complet"] = textValue(*account, "nom_complet");
    result["role"] = textValue(*account, "role", "operateur");
    result["premier_acces"] = isTrue(*account, "premier_acces");
    result["a_mot_de_passe"] = hasPassword(*account);
    result["sel_hex"] = textValue(*account, "sel_hex");
    return answer(200, result);
}

Json textOrNull(const Json& object, const char* key) {
    return isText(object, key) ? object[key] : Json(nullptr);
}

// The checks run in a fixed order: address throttle, account, revocation, identifier throttle,
// PIN, password, then first access. Nothing in the accounts, invitations or sessions changes
// before all of them have passed.
ApiAnswer login(SharedState& state, const ApiServices& services, const ApiRequest& request) {
    const std::uint64_t now = services.now();
    const Json body = parseBody(request.body);
    const std::string identifier(toLowerCase(trimWhitespace(textValue(body, "identifiant"))));
    const std::string addressKey = loginAddressKey(request);
    if (auto refusal = throttled(state.attempts, addressKey, now)) return *refusal;

    const std::string pinHash = textValue(body, "pin_hash_hex");
    const std::string passwordHash = textValue(body, "mot_de_passe_hash_hex");
    const std::string inviteCode(trimWhitespace(textValue(body, "code_invite")));
    const std::string newSalt = textValue(body, "nouveau_sel_hex");
    const std::string newPinHash = textValue(body, "nouveau_pin_hash_hex");
    const std::string newPasswordHash = textValue(body, "nouveau_mdp_hash_hex");
    // The cut is made by code points, so it never splits a character; half a character would make
    // the later dump() throw.
    const std::string deviceLabel =
        isText(body, "device_label")
            ? firstCharacters(body["device_label"].get_ref<const std::string&>(),
                              kDeviceLabelLength)
            : std::string("Appareil collaborateur");

    const auto index = accountByIdentifier(state, identifier);
    if (!index) {
        state.attempts.recordFailure(addressKey, now);
        return failure(401, "Identifiant introuvable sur l'appareil maître.");
    }
    Json& account = state.comptes[*index];
    if (!isTrue(account, "actif")) {
        return failure(403, "Ce compte collaborateur a été révoqué par le Propriétaire.");
    }
    // Only identifiers of existing accounts are followed, so their number stays bounded.
    if (state.attempts.identifierBlocked(identifier, now)) return failure(403, kTooManyAttempts);
    // Counts the failure against both the address and the identifier, so guesses at one account
    // from several addresses add up.
    const auto refuse = [&](std::string_view message) {
        state.attempts.recordFailure(addressKey, identifier, now);
        return failure(401, message);
    };
    // An empty hash is refused before the comparison, so it cannot match an account that stores no
    // PIN hash.
    if (pinHash.empty() || !secretEquals(pinHash, textValue(account, "pin_hash_hex"))) {
        return refuse("Code PIN incorrect.");
    }
    // A password is asked for only when the account stores one; without it the PIN alone decides.
    const std::string storedPassword = textValue(account, "mot_de_passe_hash_hex");
    if (!storedPassword.empty() && !secretEquals(passwordHash, storedPassword)) {
        return refuse("Mot de passe incorrect.");
    }
    // Reached once the PIN and the password are both accepted. The address's own count is not
    // cleared here, and a first access refused just below still leaves the identifier cleared.
    state.attempts.clearIdentifier(identifier);

    // The PIN just checked is the one the account held until now; the new one replaces it. The
    // three new values are required together, so that a new salt never stands beside an old hash.
    // A refusal here opens no session, and the phone has to send the login again with the missing
    // values.
    if (isTrue(account, "premier_acces")) {
        if (newSalt.empty() || newPinHash.empty() || newPasswordHash.empty()) {
            return failure(400,
                           "Premier accès : vous devez définir votre nouveau mot de passe "
                           "personnel (6+ caractères) et votre nouveau PIN à 6 chiffres.");
        }
        account["sel_hex"] = newSalt;
        account["pin_hash_hex"] = newPinHash;
        account["mot_de_passe_hash_hex"] = newPasswordHash;
        account["premier_acces"] = false;
        state.accounts_changed = true;
    }

    if (!inviteCode.empty()) {
        // A code that matches no invitation changes nothing and does not stop the login. Every
        // invitation bearing the code is marked, not just the first.
        bool consumed = false;
        for (Json& invitation : state.invitations) {
            if (isText(invitation, "code") &&
                invitation["code"].get_ref<const std::string&>() == inviteCode) {
                invitation["statut"] = "consommee";
                consumed = true;
            }
        }
        if (consumed) state.invitations_changed = true;
    }

    Json session = Json::object();
    session["token"] = services.newToken();
    session["compte_id"] = textOrNull(account, "id");
    session["identifiant"] = textOrNull(account, "identifiant");
    session["nom_complet"] = textOrNull(account, "nom_complet");
    session["role"] = textValue(account, "role", "operateur");
    session["device_label"] = deviceLabel;
    session["cree_le_ms"] = now;
    session["derniere_activite_ms"] = now;
    session["expire_le_ms"] = now + kSessionLifetimeMs;
    session["revoquee"] = false;
    // Copied now because the session is moved into the list on the next line and can no longer be
    // read after that.
    const Json token = session["token"];
    state.sessions.push_back(std::move(session));
    // The result is not tested: when the write fails, the login still stands and the session lives
    // in memory only.
    services.saveState(state);

    Json result = Json::object();
    result["ok"] = true;
    result["token"] = token;
    result["compte"] = withoutSecrets(account);
    result["structure"] = state.structure;
    result["revision"] = state.revision;
    return answer(200, result);
}

// Answers ok with or without a token, so a phone can end its session locally in either case.
ApiAnswer logout(SharedState& state, const ApiServices& services, const ApiRequest& request) {
    if (!request.bearerToken.empty()) revokeToken(state, request.bearerToken);
    services.saveState(state);
    Json body = Json::object();
    body["ok"] = true;
    return answer(200, body);
}

// A table without a revision of its own is as old as the last renewal of all the tables.
std::uint64_t changedAt(const SharedState& state, const std::string& table) {
    const auto found = state.tableRevisions.find(table);
    return found == state.tableRevisions.end() ? state.tablesRenewedAt : found->second;
}

// The revision named by `tables_depuis`, when the tables changed since can be told apart.
std::optional<std::uint64_t> tablesSince(const SharedState& state, std::string_view query) {
    const auto since = queryNumber(query, "tables_depuis");
    if (!since) return std::nullopt;
    // Before the last renewal the individual changes are not known, and a number above the current
    // revision does not belong to this state. With a renewal at 40 and the revision at 45, 39 and
    // 46 get every table, while 40 to 45 get a partial answer.
    if (*since < state.tablesRenewedAt || *since > state.revision) return std::nullopt;
    return since;
}

ApiAnswer snapshot(SharedState& state, const ApiServices& services, const ApiRequest& request) {
    const auto validation = validateSession(state, request.bearerToken, services.now());
    if (const auto* refusal = std::get_if<SessionRefusal>(&validation)) {
        return failure(401, refusal->message);
    }
    const Json& account = state.comptes[std::get<std::size_t>(validation)];
    // A device that already holds this revision gets its account only: a periodic check that
    // keeps its session alive costs a few hundred bytes instead of the whole registers.
    if (queryValue(request.query, "revision_connue") == std::to_string(state.revision)) {
        Json result = Json::object();
        result["ok"] = true;
        result["revision"] = state.revision;
        result["compte"] = withoutSecrets(account);
        return answer(200, result);
    }
    // A device that holds an older revision of the same tables may ask for those that changed
    // since; the others are left out of the answer, which says so.
    const std::optional<std::uint64_t> since = tablesSince(state, request.query);
    // Everything large (the church settings with their images, the tables) is text prepared
    // once per change and shared by every answer, however many phones read it at once.
    std::string body = "{\"ok\":true,\"revision\":" + std::to_string(state.revision) +
                       (since ? ",\"tables_partielles\":true" : "") + ",\"structure\":";
    // Built by the first snapshot that needs it and then shared. Whoever changes the settings must
    // reset this text, or phones keep receiving the old one.
    if (!state.structureText) {
        state.structureText = std::make_shared<const std::string>(state.structure.dump());
    }
    // The pieces continue the text in `body` and make valid JSON only in this order: the settings,
    // the account with the opening of "tables", the tables separated by commas, then the closing
    // of "tables" with the tombstones.
    std::vector<std::shared_ptr<const std::string>> pieces;
    pieces.push_back(state.structureText);
    pieces.push_back(std::make_shared<const std::string>(
        ",\"compte\":" + withoutSecrets(account).dump() + ",\"tables\":{"));
    // Marks where the first table goes, here 2. A comma is added only once the list has grown past
    // it, so tables left out of a partial answer leave no stray comma.
    const std::size_t tablesStart = pieces.size();
    const auto comma = std::make_shared<const std::string>(",");
    for (const auto& [name, records] : state.tables.items()) {
        // A table changed at exactly the revision the device holds is left out: with `since` at
        // 12, a change at 12 is already there and one at 13 is sent.
        if (since && changedAt(state, name) <= *since) continue;
        // The reference creates an empty entry on first use, and the text filled in below serves
        // later answers too. A change to the records must therefore reset this entry.
        auto& text = state.tableTexts[name];
        if (!text)
            text = std::make_shared<const std::string>(Json(name).dump() + ":" + records.dump());
        if (pieces.size() > tablesStart) pieces.push_back(comma);
        pieces.push_back(text);
    }
    // This text begins with the brace that closes "tables", so it has to come last, even when no
    // table was sent. Partial answers carry the whole list of tombstones too.
    if (!state.tombstonesText) {
        state.tombstonesText = std::make_shared<const std::string>(
            "},\"tombstones\":" + state.tombstones.dump() + "}");
    }
    pieces.push_back(state.tombstonesText);
    return {200, std::move(body), std::move(pieces)};
}

// A missing or unknown role falls back to the one with the fewest rights: "admin", for instance,
// becomes "lecteur", which mutate refuses.
std::string effectiveRole(const Json& account) {
    const std::string role = textValue(account, "role", "lecteur");
    const bool known = std::find(kKnownRoles.begin(), kKnownRoles.end(), role) != kKnownRoles.end();
    return known ? role : std::string("lecteur");
}

// Called before a new tombstone is added and after an upsert. A record thus has at most one
// tombstone from here, and one that is created again is no longer reported as deleted.
void removeTombstones(SharedState& state, const std::string& table, const std::string& id) {
    auto& list = state.tombstones;
    if (!list.is_array()) return;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Json& tombstone) {
                                  return textValue(tombstone, "table") == table &&
                                         isText(tombstone, "table") && isText(tombstone, "id") &&
                                         textValue(tombstone, "id") == id;
                              }),
               list.end());
}

// The base version of an upsert: none when absent (or null), else an integer from 0 to
// 2^53 - 1; anything else is invalid, so that a version can never wrap around or lose
// precision in the interface.
struct BaseVersion {
    bool valid = true;
    std::optional<std::uint64_t> value;
};

// Null is handled before the number is read, because an empty result from unsignedValue could not
// tell "no version given" from a bad one. 9007199254740991 is accepted and 9007199254740992 is
// not.
BaseVersion readBaseVersion(const Json& body) {
    const auto found = body.find("base_version");
    if (found == body.end() || found->is_null()) return {};
    const auto version = unsignedValue(body, "base_version");
    if (!version || *version > kMaxVersion) return {false, std::nullopt};
    return {true, version};
}

// A change as the main device pulls it: the id of a delete or the record of an upsert under
// `key`, and the collaborator who made it.
Json pendingMutation(const std::string& opUuid, const char* type, const std::string& table,
                     const char* key, Json value, const std::string& user) {
    Json pending = Json::object();
    pending["op_uuid"] = opUuid;
    pending["type"] = type;
    pending["table"] = table;
    pending[key] = std::move(value);
    pending["utilisateur"] = user;
    return pending;
}

// Keeps a mutation on the disk before the answer says it was saved: the state file with the
// pending mutation (which the main device still has to pull) is written first, and nothing
// else changes when that write fails: the collaborator is told to try again, the change stays
// queued on the phone. The applied operation follows; cut between the two, the mutation is
// pulled again and a replay of it applied again, which the main device's store ignores.
bool keepPending(SharedState& state, const ApiServices& services, Json pending) {
    state.pending_mutations.push_back(std::move(pending));
    // Raised before the save, so that the file holds the mutation and its revision together. From
    // 41, the file is written with 42; when the write fails, both steps are undone and the
    // revision is 41 again. The undo removes the last element, which is right only while nobody
    // else adds to the list.
    state.revision += 1;
    if (services.saveState(state)) return true;
    state.pending_mutations.erase(state.pending_mutations.end() - 1);
    state.revision -= 1;
    return false;
}

// Must follow keepPending, since it notes the revision which that call has just reached. From then
// on mutate recognises the same operation identifier as a replay.
void recordApplied(SharedState& state, const ApiServices& services, const std::string& opUuid,
                   std::uint64_t now) {
    AppliedOperation operation{opUuid, now, state.revision};
    state.applied_op_uuids.add(operation, now);
    services.recordOperation(state, operation);
}

ApiAnswer notKept() {
    return failure(503,
                   "Enregistrement impossible sur l'appareil maître (disque plein ou "
                   "protégé) : la modification reste en attente sur ce téléphone.");
}

// Only text ids match; a record whose id is a number is never found, replaced or deleted.
bool sameId(const Json& record, const std::string& id) {
    return isText(record, "id") && record["id"].get_ref<const std::string&>() == id;
}

// Checks first, then saves, then changes the tables. Every refusal before keepPending leaves the
// records, the tombstones and the revision as they were. After it succeeds, the table, its
// tombstones and the applied operation are brought in line before the answer is built.
ApiAnswer mutate(SharedState& state, const ApiServices& services, const ApiRequest& request) {
    const std::uint64_t now = services.now();
    const auto validation = validateSession(state, request.bearerToken, now);
    if (const auto* refusal = std::get_if<SessionRefusal>(&validation)) {
        return failure(401, refusal->message);
    }
    const Json& account = state.comptes[std::get<std::size_t>(validation)];
    // Taken from the account at each call rather than from the session, so a changed role applies
    // to the very next mutation of a phone already logged in.
    const std::string role = effectiveRole(account);
    const std::string user = textValue(account, "identifiant", "collab");

    const Json body = parseBody(request.body);
    const std::string type = textValue(body, "type");
    const std::string table = textValue(body, "table");
    const std::string opUuid = textValue(body, "op_uuid");
    const bool checkVersions = !isTrue(body, "force");

    if (role == "lecteur")
        return failure(403, "Rôle Lecteur : accès strictement en lecture seule.");
    if (type == "delete" && role == "operateur") {
        return failure(403,
                       "Rôle Opérateur : suppression réservée au Gestionnaire ou au "
                       "Propriétaire.");
    }
    if (table.empty() || opUuid.empty()) {
        return failure(400, "Paramètres de mutation incomplets (table/op_uuid).");
    }
    // Must come before the table is reached with state.tables[table], which would create an entry
    // for any name a phone sends.
    if (!isModuleTable(table)) {
        return failure(400,
                       "Table inconnue : seules les fiches des modules peuvent être modifiées.");
    }
    if (opUuid.size() > kOpUuidLimit) {
        return failure(400, "Identifiant d'opération trop long.");
    }
    // A phone that never received the answer sends the same operation again: it is told ok, and
    // nothing is applied twice. The role checks come first, so a collaborator who has since become
    // a reader is refused even for a replay. This answer has no `record`.
    if (state.applied_op_uuids.contains(opUuid)) {
        Json result = Json::object();
        result["ok"] = true;
        result["idempotent"] = true;
        result["revision"] = state.revision;
        return answer(200, result);
    }
    const std::string nowText = isoUtcMillis(now);
    if (type != "upsert" && type != "delete") return failure(400, "Type de mutation inconnu.");

    if (type == "delete") {
        const std::string id = textValue(body, "id");
        if (id.empty()) return failure(400, "Identifiant à supprimer manquant.");
        Json pending = pendingMutation(opUuid, "delete", table, "id", id, user);
        if (!keepPending(state, services, std::move(pending))) return notKept();
        // Tested first so that a delete does not create the table. Deleting an id that is not
        // there still succeeds: the mutation stays pending and a tombstone is added.
        if (state.tables.contains(table) && state.tables[table].is_array()) {
            Json& records = state.tables[table];
            records.erase(std::remove_if(records.begin(), records.end(),
                                         [&](const Json& record) { return sameId(record, id); }),
                          records.end());
        }
        removeTombstones(state, table, id);
        Json tombstone = Json::object();
        tombstone["table"] = table;
        tombstone["id"] = id;
        tombstone["deleted_at"] = nowText;
        tombstone["deleted_by"] = user;
        // push_back would throw on a value such as an object or a text, so anything but an array
        // is replaced by an empty one.
        if (!state.tombstones.is_array()) state.tombstones = Json::array();
        state.tombstones.push_back(std::move(tombstone));
        state.tableChanged(table);
        recordApplied(state, services, opUuid, now);
        Json result = Json::object();
        result["ok"] = true;
        result["revision"] = state.revision;
        return answer(200, result);
    }

    if (!body.contains("record") || !body["record"].is_object()) {
        return failure(400, "Enregistrement manquant.");
    }
    // A copy, because the fields kept by the server are written over it before it is stored.
    Json record = body["record"];
    const std::string id = textValue(record, "id");
    if (id.empty()) return failure(400, "Identifiant d'enregistrement manquant.");
    const BaseVersion baseVersion = readBaseVersion(body);
    if (!baseVersion.valid) return failure(400, "Version de base invalide.");

    if (state.tables.contains(table) && !state.tables[table].is_array()) {
        return failure(400, "Table illisible sur l'appareil maître.");
    }
    Json& records = state.tables[table];
    // Null can only mean that the line above has just created the table, since a stored null was
    // refused before it.
    if (records.is_null()) records = Json::array();
    // Points into `records`, so nothing may be added to or removed from that list until the record
    // is written through it.
    Json* stored = nullptr;
    for (Json& candidate : records) {
        if (sameId(candidate, id)) {
            stored = &candidate;
            break;
        }
    }
    std::uint64_t newVersion = 1;
    std::string createdText = nowText;
    if (stored != nullptr) {
        const std::uint64_t current = unsignedValue(*stored, "version_enregistrement").value_or(1);
        // Only an older base is a conflict: with version 5 stored, a base of 3 gets 409 and the
        // stored record, unless `force` is set. A base of 5 gives version 6. Without a base there
        // is no check.
        if (baseVersion.value && checkVersions && *baseVersion.value < current) {
            Json result = Json::object();
            result["ok"] = false;
            result["conflit"] = true;
            result["erreur"] = "Conflit de version : cette fiche a été modifiée ailleurs.";
            result["current"] = *stored;
            result["revision"] = state.revision;
            return answer(409, result);
        }
        // A stored version that came too large from the main device is not passed either.
        const std::uint64_t highest = std::max(current, baseVersion.value.value_or(0));
        // The new version is above both numbers: stored 5 with a base of 7 gives 8. Refusing here
        // keeps the addition below within the limit. A record not stored yet starts at 1, whatever
        // its base.
        if (highest >= kMaxVersion) return failure(400, "Version d'enregistrement hors limites.");
        newVersion = highest + 1;
        createdText = textValue(*stored, "cree_le", nowText);
    }
    // These fields replace whatever the phone sent. They are set before the pending mutation is
    // built, so the main device pulls exactly the record that the tables show. The creation time
    // comes from the stored record when it has one.
    record["version_enregistrement"] = newVersion;
    record["op_uuid"] = opUuid;
    record["cree_le"] = createdText;
    record["modifie_le"] = nowText;
    record["est_formation"] = false;
    Json pending = pendingMutation(opUuid, "upsert", table, "record", record, user);
    if (!keepPending(state, services, std::move(pending))) return notKept();
    if (stored != nullptr) {
        *stored = record;
    } else {
        records.push_back(record);
    }
    removeTombstones(state, table, id);
    state.tableChanged(table);
    recordApplied(state, services, opUuid, now);
    Json result = Json::object();
    result["ok"] = true;
    // Sent back so that the phone learns the version and the times set here. The record may be
    // moved because this is its last use.
    result["record"] = std::move(record);
    result["revision"] = state.revision;
    return answer(200, result);
}

}  // namespace

bool isModuleTable(std::string_view table) {
    return std::find(kModuleTables.begin(), kModuleTables.end(), table) != kModuleTables.end();
}

// Never throws: text that is too deep, broken or not an object gives an empty object. The handlers
// then find their fields missing and answer with their own errors, and mutate can call find and
// contains without checking the type.
Json parseBody(std::string_view body) {
    if (!nestingWithin(body, kBodyNestingLimit)) return Json::object();
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return Json::object();
    return parsed;
}

ApiAnswer handleApi(SharedState& state, const ApiServices& services, const ApiRequest& request) {
    switch (request.route) {
        case Route::ApiInfo:
            return info(state);
        case Route::ApiSalt:
            return salt(state, services, request);
        case Route::ApiRejoindre:
            return rejoindre(state, services, request);
        case Route::ApiLogin:
            return login(state, services, request);
        case Route::ApiLogout:
            return logout(state, services, request);
        case Route::ApiSnapshot:
            return snapshot(state, services, request);
        case Route::ApiMutate:
            return mutate(state, services, request);
        // Any route without a handler above ends here, with the same JSON error form as the other
        // refusals.
        default:
            return failure(404, "Not Found");
    }
}

}  // namespace orvane::lan
