#pragma once

#include "commands/registry.h"
#include "commands/result.h"
#include "lan/wifi_runtime.h"
#include "updates/update_context.h"

namespace orvane::app {

// The LAN server's runtime for the real program: it serves the embedded interface.
lan::WifiRuntimeOptions wifiRuntimeOptions();

// Registers every command the interface may call: files and links, the Wi-Fi commands over
// `wifi`, which must outlive the registry, and the update transfers over `updates`.
Status registerApplicationCommands(commands::Registry& registry, lan::WifiRuntime& wifi,
                                   updates::UpdateContext updates = updates::systemUpdateContext());

}  // namespace orvane::app
