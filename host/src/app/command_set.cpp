#include "app/command_set.h"

#include <map>
#include <mutex>

#include "app/assets.h"
#include "files/file_commands.h"
#include "lan/wifi_commands.h"
#include "updates/update_commands.h"

namespace orvane::app {
namespace {

// Each embedded file as one shared text, made at its first request: every answer that sends
// it then shares that copy.
lan::SharedText sharedAssetText(const Asset& asset) {
    static std::mutex mutex;
    static std::map<const Asset*, lan::SharedText> texts;
    std::lock_guard guard(mutex);
    auto& text = texts[&asset];
    if (!text) {
        text = std::make_shared<const std::string>(
            reinterpret_cast<const char*>(asset.bytes.data()), asset.bytes.size());
    }
    return text;
}

}  // namespace

lan::WifiRuntimeOptions wifiRuntimeOptions() {
    lan::StaticFiles files{
        .embedded = [](std::string_view path) -> lan::SharedText {
            const Asset* asset = findAsset(path);
            if (asset == nullptr) return nullptr;
            return sharedAssetText(*asset);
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
