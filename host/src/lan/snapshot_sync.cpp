/*
 * Keeps the shared state in step with the main device. applySnapshot takes in its data and replays
 * the mutations still queued here, pullMutations hands that queue over and empties it, and
 * restorePending refills it from a saved copy. Prepared texts and table revisions must follow each
 * change to the tables, or devices would be served old data. Nothing here locks, so the caller
 * holds the shared state's lock.
 */
#include "lan/snapshot_sync.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "lan/sessions.h"
#include "lan/wifi_api.h"

namespace orvane::lan {
namespace {

// A missing id reaches this as null and matches nothing. The `contains` test must come first,
// because reading an absent key of a const object is undefined.
bool sameTextId(const Json& record, const Json& id) {
    return record.is_object() && record.contains("id") && id.is_string() && record["id"] == id;
}

// Applies one queued mutation to `tables`, creating the table if it is absent. An upsert replaces
// the whole record with the same id, without merging fields, or appends it; a delete removes every
// record with that id.
void replayPending(const Json& pending, Json& tables) {
    const std::string type = textValue(pending, "type");
    if (type != "upsert" && type != "delete") return;
    const std::string table = textValue(pending, "table");
    if (table.empty()) return;
    Json& records = tables[table];
    if (records.is_null()) records = Json::array();
    if (!records.is_array()) return;
    if (type == "upsert") {
        const Json& record = pending.contains("record") ? pending["record"] : Json();
        const Json id = record.is_object() && record.contains("id") ? record["id"] : Json();
        for (Json& existing : records) {
            if (sameTextId(existing, id)) {
                existing = record;
                return;
            }
        }
        records.push_back(record);
    } else {
        const Json id = pending.contains("id") ? pending["id"] : Json();
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&](const Json& record) { return sameTextId(record, id); }),
                      records.end());
    }
}

// A pending mutation as the API queues it: an operation on a module table, with the record
// of an upsert or the id of a delete.
bool usablePending(const Json& pending) {
    if (!pending.is_object() || !isText(pending, "op_uuid") || !isText(pending, "table"))
        return false;
    if (textValue(pending, "op_uuid").empty()) return false;
    // `get_ref` throws on a value that is not a string, so this relies on the isText check above.
    if (!isModuleTable(pending["table"].get_ref<const std::string&>())) return false;
    const std::string type = textValue(pending, "type");
    if (type == "delete") return !textValue(pending, "id").empty();
    if (type != "upsert" || !pending.contains("record")) return false;
    const Json& record = pending["record"];
    return record.is_object() && !textValue(record, "id").empty();
}

// The first account with this id decides; an unknown id counts as inactive.
bool accountActive(const Json& comptes, const Json& accountId) {
    for (const Json& account : comptes) {
        if (account.is_object() && account.contains("id") && account["id"] == accountId) {
            return isTrue(account, "actif");
        }
    }
    return false;
}

// Takes the main device's tables as of the current revision. A table equal to the one already
// held keeps the revision at which it last changed (and its prepared text), so that devices
// reload only the tables that truly changed.
void replaceTables(SharedState& state, Json tables) {
    std::map<std::string, std::shared_ptr<const std::string>> texts;
    // Equal sizes plus every new name already held means the same set of names. Going from {a, b}
    // to {a, c} keeps the size at 2, but c is not held, so the sets differ.
    bool sameTables = tables.size() == state.tables.size();
    for (const auto& [name, records] : tables.items()) {
        const bool held = state.tables.contains(name);
        if (!held) sameTables = false;
        if (held && state.tables[name] == records) {
            const auto prepared = state.tableTexts.find(name);
            if (prepared != state.tableTexts.end()) texts.emplace(name, prepared->second);
        } else {
            state.tableRevisions[name] = state.revision;
        }
    }
    if (!sameTables) {
        // With a table added or gone, per-table revisions no longer describe the change, so all
        // tables count as renewed at this revision.
        state.tableRevisions.clear();
        state.tablesRenewedAt = state.revision;
    }
    state.tables = std::move(tables);
    state.tableTexts = std::move(texts);
}

}  // namespace

void applySnapshot(SharedState& state, Json snapshot) {
    if (isText(snapshot, "app_nom")) state.app_nom = snapshot["app_nom"];
    if (isText(snapshot, "app_version")) state.app_version = snapshot["app_version"];
    if (isText(snapshot, "identifiant_paquet")) {
        state.identifiant_paquet = snapshot["identifiant_paquet"];
    }
    if (snapshot.contains("structure") && snapshot["structure"].is_object()) {
        state.structure = std::move(snapshot["structure"]);
    }
    // A set flag means accounts changed here and were not pulled yet; taking the snapshot's list
    // would overwrite those changes. Invitations follow the same rule below.
    if (!state.accounts_changed && snapshot.contains("comptes") && snapshot["comptes"].is_array()) {
        state.comptes = std::move(snapshot["comptes"]);
        for (Json& session : state.sessions) {
            const Json accountId =
                session.contains("compte_id") ? session["compte_id"] : Json(nullptr);
            // Sessions whose account is missing or inactive in the new list are revoked at once.
            if (accountId.is_null() || !accountActive(state.comptes, accountId)) {
                session["revoquee"] = true;
            }
        }
    }
    if (!state.invitations_changed && snapshot.contains("invitations") &&
        snapshot["invitations"].is_array()) {
        state.invitations = std::move(snapshot["invitations"]);
    }
    if (snapshot.contains("tombstones") && snapshot["tombstones"].is_array()) {
        state.tombstones = std::move(snapshot["tombstones"]);
    }
    // The revision rises before replaceTables, which stamps changed tables with it. Stamped with
    // the old number, they would look unchanged to devices already holding that revision.
    state.revision += 1;
    state.tombstonesText.reset();
    state.structureText.reset();
    if (snapshot.contains("tables") && snapshot["tables"].is_object()) {
        Json tables = std::move(snapshot["tables"]);
        // The snapshot may predate mutations still waiting to be pulled. Replaying them in queue
        // order keeps those edits from vanishing from the tables.
        for (const Json& pending : state.pending_mutations) replayPending(pending, tables);
        replaceTables(state, std::move(tables));
    }
}

std::size_t restorePending(SharedState& state, const Json& saved) {
    // A queue already in use is left alone, so saved mutations are not replayed over newer ones.
    if (!saved.is_array() || !state.pending_mutations.empty()) return 0;
    for (const Json& pending : saved) {
        if (!usablePending(pending)) continue;
        replayPending(pending, state.tables);
        state.pending_mutations.push_back(pending);
    }
    // The replay wrote straight into the tables, so the texts prepared from them must be dropped.
    if (!state.pending_mutations.empty()) state.dataChanged();
    return state.pending_mutations.size();
}

// Each change is handed out once: the queue is emptied and the flags cleared, so the caller must
// keep the result. Null for accounts or invitations means no change since the last pull, unlike an
// empty list.
Json pullMutations(SharedState& state, std::uint64_t nowMs) {
    Json result = Json::object();
    result["mutations"] = std::exchange(state.pending_mutations, Json::array());
    result["comptes_maj"] = state.accounts_changed ? state.comptes : Json(nullptr);
    state.accounts_changed = false;
    result["invitations_maj"] = state.invitations_changed ? state.invitations : Json(nullptr);
    state.invitations_changed = false;
    result["sessions"] = activeSessions(state, nowMs);
    result["revision"] = state.revision;
    return result;
}

Json serverState(const SharedState& state, bool running, std::uint64_t nowMs) {
    Json result = Json::object();
    result["actif"] = running;
    result["ip"] = state.ip;
    result["port"] = state.port;
    // The address is given only while the server runs; otherwise the text is empty.
    result["url_base"] =
        running ? "http://" + state.ip + ":" + std::to_string(state.port) : std::string();
    result["sessions"] = activeSessions(state, nowMs);
    result["revision"] = state.revision;
    return result;
}

}  // namespace orvane::lan
