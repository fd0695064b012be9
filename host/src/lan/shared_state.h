#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "lan/applied_operations.h"
#include "lan/login_throttle.h"

namespace orvane::lan {

using Json = nlohmann::ordered_json;

// Everything the LAN server shares between the commands and its connection threads. It sits
// behind the one lock of WifiRuntime; nothing here locks by itself.
struct SharedState {
    std::string app_nom = "ORVANE";
    std::string app_version = "1.2.0";
    std::string identifiant_paquet = "com.orvane.app";
    Json comptes = Json::array();
    Json invitations = Json::array();
    Json tombstones = Json::array();
    Json sessions = Json::array();
    Json pending_mutations = Json::array();
    AppliedOperations applied_op_uuids;
    std::string ip = "127.0.0.1";
    Json structure = Json::object();
    Json tables = Json::object();
    std::uint64_t revision = 0;
    std::uint16_t port = 47820;
    bool accounts_changed = false;
    bool invitations_changed = false;

    // Failed invitation redemptions, identifier lookups and logins.
    LoginThrottle attempts;

    // Each module table ("name":[...]), the tombstones and the church settings written as
    // JSON text once per change, reused by every snapshot answer until that part changes.
    std::map<std::string, std::shared_ptr<const std::string>> tableTexts;
    std::shared_ptr<const std::string> tombstonesText;
    std::shared_ptr<const std::string> structureText;
    // The revision at which each module table last changed (none: not since
    // `tablesRenewedAt`, when the tables were all replaced), so that a device holding an
    // older revision is sent only the tables that changed since.
    std::map<std::string, std::uint64_t> tableRevisions;
    std::uint64_t tablesRenewedAt = 0;
    // A table changed by the current revision.
    void tableChanged(const std::string& table) {
        tableTexts.erase(table);
        tableRevisions[table] = revision;
        tombstonesText.reset();
    }
    // Every table changed by the current revision.
    void dataChanged() {
        tableTexts.clear();
        tableRevisions.clear();
        tablesRenewedAt = revision;
        tombstonesText.reset();
        structureText.reset();
    }
};

// Reading helpers for the loosely typed objects pushed by the main device.
std::optional<std::uint64_t> unsignedValue(const Json& object, const char* key);
bool isTrue(const Json& object, const char* key);
// The text under `key`, or `fallback` when it is missing or not text.
std::string textValue(const Json& object, const char* key, const std::string& fallback = "");
bool isText(const Json& object, const char* key);

}  // namespace orvane::lan
