/*
 * Connects the command registry to the LAN runtime. Registration walks a table of names, argument
 * specs and handler functions, and wraps each handler in a command bound to one shared runtime.
 * When a command is called, its handler reads the JSON arguments, calls the runtime and hands back
 * a JSON string or null.
 */
#include "lan/wifi_commands.h"

#include <optional>
#include <string>

namespace orvane::lan {
namespace {

using commands::ArgumentSpec;
using commands::ArgumentType;
using commands::Presence;

// A missing key, a value that is not a string and arguments that are not an object all give
// nullopt, so callers only have to choose a fallback.
std::optional<std::string> optionalText(const nlohmann::json& arguments, const char* key) {
    if (!arguments.is_object()) return std::nullopt;
    const auto found = arguments.find(key);
    if (found == arguments.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

Result<nlohmann::json> textResult(Result<std::string> result) {
    if (!result) return failure(result.error());
    return nlohmann::json(std::move(result).value());
}

}  // namespace

Result<nlohmann::json> demarrerServeurWifi(WifiRuntime& runtime, const nlohmann::json& arguments) {
    std::uint16_t port = 0;
    // The value is read as 64 bits before the range check because a direct cast would wrap: 65537
    // would become port 1. An absent, negative, fractional or too large value leaves 0, which
    // makes the runtime begin at its default port.
    if (arguments.is_object() && arguments.contains("port") &&
        arguments["port"].is_number_unsigned() && arguments["port"].get<std::uint64_t>() <= 65535) {
        port = static_cast<std::uint16_t>(arguments["port"].get<std::uint64_t>());
    }
    return textResult(runtime.start(port, optionalText(arguments, "snapshotJson")));
}

Result<nlohmann::json> arreterServeurWifi(WifiRuntime& runtime, const nlohmann::json&) {
    runtime.stop();
    return nlohmann::json(nullptr);
}

Result<nlohmann::json> etatServeurWifi(WifiRuntime& runtime, const nlohmann::json&) {
    return nlohmann::json(runtime.stateJson());
}

Result<nlohmann::json> majSnapshotWifi(WifiRuntime& runtime, const nlohmann::json& arguments) {
    // A missing text becomes an empty string, which does not parse as JSON, so the caller receives
    // the runtime's error.
    return textResult(runtime.updateSnapshot(optionalText(arguments, "snapshotJson").value_or("")));
}

Result<nlohmann::json> tirerMutationsWifi(WifiRuntime& runtime, const nlohmann::json&) {
    return nlohmann::json(runtime.pullMutations());
}

Result<nlohmann::json> revoquerSessionWifi(WifiRuntime& runtime, const nlohmann::json& arguments) {
    runtime.revokeSession(optionalText(arguments, "token").value_or(""));
    return nlohmann::json(nullptr);
}

Status registerWifiCommands(commands::Registry& registry, WifiRuntime& runtime) {
    using Body = Result<nlohmann::json> (*)(WifiRuntime&, const nlohmann::json&);
    struct Entry {
        const char* name;
        std::vector<ArgumentSpec> arguments;
        Body body;
    };
    const std::vector<Entry> entries = {
        {"demarrer_serveur_wifi",
         {{"port", ArgumentType::UnsignedInteger16},
          {"snapshotJson", ArgumentType::Text, Presence::Optional}},
         demarrerServeurWifi},
        {"arreter_serveur_wifi", {}, arreterServeurWifi},
        {"etat_serveur_wifi", {}, etatServeurWifi},
        {"maj_snapshot_wifi", {{"snapshotJson", ArgumentType::Text}}, majSnapshotWifi},
        {"tirer_mutations_wifi", {}, tirerMutationsWifi},
        {"revoquer_session_wifi", {{"token", ArgumentType::Text}}, revoquerSessionWifi},
    };
    for (const Entry& entry : entries) {
        commands::Command command;
        command.name = entry.name;
        command.arguments = entry.arguments;
        // The runtime is captured by reference, but the function pointer is copied because the
        // table ends with this function.
        command.body = [&runtime, body = entry.body](const nlohmann::json& arguments) {
            return body(runtime, arguments);
        };
        // The first refusal ends the loop; commands added before it are not withdrawn here.
        if (Status added = registry.add(std::move(command)); !added) return added;
    }
    return success();
}

}  // namespace orvane::lan
