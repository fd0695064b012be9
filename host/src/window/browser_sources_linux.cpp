/*
 * Supplies the Linux side of the browser search: PATH is read at each lookup and split at its
 * colons. The lookup keeps its own copy of the environment function, since it outlives this call.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "window/browser_finder.h"

namespace orvane::window {

BrowserSources systemBrowserSources() {
    auto environment = platform::processEnvironment();
    return {
        .rules = BrowserRules::Linux,
        .environment = environment,
        .registered = nullptr,
        .onPath = [environment](const std::string& name) -> std::optional<std::filesystem::path> {
            const auto path = environment("PATH");
            if (!path) return std::nullopt;
            std::size_t start = 0;
            // The last entry has no colon after it: end is then the size, and start passes it,
            // which ends the loop.
            while (start <= path->size()) {
                const auto end = std::min(path->find(':', start), path->size());
                const std::filesystem::path folder(path->substr(start, end - start));
                start = end + 1;
                // Empty and relative entries are skipped, so the current directory is not
                // searched.
                if (!folder.is_absolute()) continue;
                const auto candidate = folder / name;
                if (::access(candidate.c_str(), X_OK) == 0) return candidate;
            }
            return std::nullopt;
        },
        .isFile =
            [](const std::filesystem::path& path) {
                std::error_code error;
                return std::filesystem::is_regular_file(path, error);
            },
    };
}

}  // namespace orvane::window
