#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/registry.h"
#include "commands/result.h"

namespace orvane::platform {

// A file the window serves from the application's own origin.
struct ServedFile {
    std::string_view content_type;
    std::span<const std::uint8_t> bytes;
};
using FileLookup = std::function<std::optional<ServedFile>(std::string_view path)>;

struct WebWindowSettings {
    std::string label;
    std::string title;
    int width = 0;
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    std::string scheme;      // "orvane"
    std::string origin;      // "orvane://app"
    std::string entry_path;  // "/index.html"
    std::string content_security_policy;
    std::filesystem::path data_folder;  // website data kept between runs
    bool developer_tools = false;
};

// Lets a test program look into the running page: called once the entry page has loaded,
// with a function that runs a function body in the page, waits for the promise it returns
// and hands back its result as text (or the error), and a function that closes the window.
struct WindowProbe {
    using Evaluate = std::function<void(const std::string& script,
                                        std::function<void(Result<std::string>)> done)>;
    std::function<void(Evaluate evaluate, std::function<void()> close)> on_loaded;
};

// Opens the window, serves `files` under the application's origin, injects the bridge
// `window.__ORVANE_HOTE__` whose calls go to `registry`, and runs until the window closes.
// Fails when the window system cannot be reached or the window cannot be created.
Status runWebWindow(const WebWindowSettings& settings, const FileLookup& files,
                    const commands::Registry& registry, const WindowProbe* probe = nullptr);

}  // namespace orvane::platform
