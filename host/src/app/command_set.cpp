#include "app/command_set.h"

#include "app/assets.h"
#include "files/file_commands.h"
#include "lan/wifi_commands.h"
#include "updates/update_commands.h"

namespace orvane::app {

lan::WifiRuntimeOptions wifiRuntimeOptions() {
    lan::StaticFiles files{
        .embedded = [](std::string_view path) -> std::optional<std::string> {
            const Asset* asset = findAsset(path);
            if (asset == nullptr) return std::nullopt;
            return std::string(reinterpret_cast<const char*>(asset->bytes.data()),
                               asset->bytes.size());
        },
        // Every file is embedded: no folder on disk is ever served.
        .distDirectory = {},
    };
    return lan::programOptions(std::move(files));
}

Status registerApplicationCommands(commands::Registry& registry, lan::WifiRuntime& wifi,
                                   updates::UpdateContext updates) {
    if (auto added = files::registerFileCommands(registry, files::systemFileCommandsContext());
        !added) {
        return added;
    }
    if (auto added = updates::registerUpdateCommands(registry, std::move(updates)); !added) {
        return added;
    }
    return lan::registerWifiCommands(registry, wifi);
}

}  // namespace orvane::app
