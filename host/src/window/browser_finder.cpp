/*
 * Works out where a browser may be installed and picks the first place that holds a file.
 * browserCandidates walks the kinds in order of preference and only builds paths; findBrowser then
 * tests them. Everything about the machine comes through BrowserSources, whose isFile must be set,
 * as must environment under the Windows rules.
 */
#include "window/browser_finder.h"

#include "platform/path_text.h"

namespace orvane::window {
namespace {

struct BrowserKind {
    const char* windows_program;
    const char* folder;  // under Program Files or LOCALAPPDATA
    // Tried in this order; each name is looked up separately.
    std::vector<const char*> linux_programs;
};

// The order of this list is the order of preference. A null windows_program keeps Chromium out of
// the Windows search.
const std::vector<BrowserKind>& kinds() {
    static const std::vector<BrowserKind> list = {
        {"msedge.exe", "Microsoft/Edge/Application", {"microsoft-edge", "microsoft-edge-stable"}},
        {"chrome.exe", "Google/Chrome/Application", {"google-chrome", "google-chrome-stable"}},
        {nullptr, nullptr, {"chromium", "chromium-browser"}},
    };
    return list;
}

}  // namespace

std::vector<std::filesystem::path> browserCandidates(const BrowserSources& sources) {
    std::vector<std::filesystem::path> candidates;
    const auto add = [&](std::optional<std::filesystem::path> path) {
        // An unset or empty answer is dropped here, so callers can pass lookups on unchecked.
        if (path && !path->empty()) candidates.push_back(*path);
    };
    for (const auto& kind : kinds()) {
        if (sources.rules == BrowserRules::Windows && kind.windows_program != nullptr) {
            if (sources.registered) add(sources.registered(kind.windows_program));
            const auto inFolder =
                [&](const char* variable) -> std::optional<std::filesystem::path> {
                const auto base = sources.environment(variable);
                if (!base) return std::nullopt;
                auto path = platform::pathFromUtf8(*base) / platform::pathFromUtf8(kind.folder) /
                            platform::pathFromUtf8(kind.windows_program);
                // The folder is written with forward slashes; on Windows this turns them into
                // backslashes.
                return path.make_preferred();
            };
            add(inFolder("ProgramFiles(x86)"));
            add(inFolder("ProgramFiles"));
            add(inFolder("LOCALAPPDATA"));
        }
        if (sources.rules == BrowserRules::Linux && sources.onPath) {
            for (const char* program : kind.linux_programs) add(sources.onPath(program));
        }
    }
    return candidates;
}

std::optional<std::filesystem::path> findBrowser(const BrowserSources& sources) {
    for (const auto& candidate : browserCandidates(sources)) {
        if (sources.isFile(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace orvane::window
