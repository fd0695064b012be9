#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace orvane::window {

// What the search for the window's browser may look at. Injected so that the rules can be
// tested on any machine.
enum class BrowserRules { Windows, Linux };

struct BrowserSources {
    BrowserRules rules;
    platform::EnvironmentLookup environment;
    // Windows: the program registered under App Paths for a program name ("msedge.exe"),
    // for the user first, then for the machine. Linux: nothing.
    std::function<std::optional<std::filesystem::path>(const std::string& name)> registered;
    // Linux: a program of that name on PATH. Windows: nothing.
    std::function<std::optional<std::filesystem::path>(const std::string& name)> onPath;
    std::function<bool(const std::filesystem::path&)> isFile;
};

BrowserSources systemBrowserSources();

// The places a browser is looked for, in order. Windows: Microsoft Edge (registered, then
// its standard folders: Program Files (x86), Program Files, the user's own), then Google
// Chrome the same way. Linux: Edge, Chrome, then Chromium, on PATH.
std::vector<std::filesystem::path> browserCandidates(const BrowserSources& sources);

// The first candidate that is a file.
std::optional<std::filesystem::path> findBrowser(const BrowserSources& sources);

}  // namespace orvane::window
