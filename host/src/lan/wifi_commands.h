#pragma once

#include <nlohmann/json.hpp>

#include "commands/registry.h"
#include "commands/result.h"
#include "lan/wifi_runtime.h"

namespace orvane::lan {

// The six Wi-Fi commands. Each takes the checked argument object of the registry and
// answers JSON text (a string) or null.
Result<nlohmann::json> demarrerServeurWifi(WifiRuntime& runtime, const nlohmann::json& arguments);
Result<nlohmann::json> arreterServeurWifi(WifiRuntime& runtime, const nlohmann::json& arguments);
Result<nlohmann::json> etatServeurWifi(WifiRuntime& runtime, const nlohmann::json& arguments);
Result<nlohmann::json> majSnapshotWifi(WifiRuntime& runtime, const nlohmann::json& arguments);
Result<nlohmann::json> tirerMutationsWifi(WifiRuntime& runtime, const nlohmann::json& arguments);
Result<nlohmann::json> revoquerSessionWifi(WifiRuntime& runtime, const nlohmann::json& arguments);

// Registers the six commands with their argument keys; `runtime` must outlive `registry`.
Status registerWifiCommands(commands::Registry& registry, WifiRuntime& runtime);

}  // namespace orvane::lan
