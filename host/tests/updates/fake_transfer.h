/*
 * Builds an UpdateContext whose process calls go to a recording fake, so update code can be tested
 * without running curl or an installer. A test prepares a FakeTransfer, passes it to fakeContext,
 * runs the code and then looks at what was recorded. Both hold the same object, so answers can be
 * changed between calls.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/temporary_folder.h"
#include "updates/update_addresses.h"
#include "updates/update_context.h"

namespace orvane::updates::testing {

// Plays the transfer program: remembers each argument vector, writes `file_content` where
// "-o" points (when set), and answers the prepared run or start failure.
struct FakeTransfer {
    std::vector<std::vector<std::string>> calls;
    // One entry for each run, at the same index as in calls.
    std::vector<std::size_t> limits;
    std::optional<std::string> file_content;
    Result<platform::CapturedRun> answer = platform::CapturedRun{};
    std::vector<std::filesystem::path> launched;
    Status launch_answer = success();
};

// A context over a temporary local app data folder and the fake; Linux installers.
inline UpdateContext fakeContext(const std::shared_ptr<FakeTransfer>& fake,
                                 const std::filesystem::path& local_app_data,
                                 const InstallerPlatform& installers = kLinuxInstallers) {
    // The functions hold their own copies of the pointer and the folder path, so the context may
    // outlive the caller's variables.
    return {
        .environment = [local_app_data](const std::string& name) -> std::optional<std::string> {
            // Other names read as unset, which keeps the test machine's own environment out.
            if (name == "LOCALAPPDATA") return local_app_data.string();
            return std::nullopt;
        },
        .run = [fake](const std::vector<std::string>& arguments,
                      std::size_t limit) -> Result<platform::CapturedRun> {
            fake->calls.push_back(arguments);
            fake->limits.push_back(limit);
            const auto output = std::find(arguments.begin(), arguments.end(), "-o");
            // An "-o" in last place has no path after it and is ignored. The file is written
            // whatever the answer is, so a failed run can leave a file behind.
            if (fake->file_content && output != arguments.end() && output + 1 != arguments.end()) {
                std::ofstream(*(output + 1), std::ios::binary) << *fake->file_content;
            }
            return fake->answer;
        },
        .launch = [fake](const std::filesystem::path& installer) -> Status {
            fake->launched.push_back(installer);
            return fake->launch_answer;
        },
        .installers = installers,
        .manifest_prefixes = manifestPrefixes(),
        .site_prefixes = updateSitePrefixes(),
        .extra_curl_options = {},
    };
}

// Prepares the answer of a run that ended within its output limit.
inline platform::CapturedRun ran(int exit_code, std::string out, std::string err = "") {
    return {.exit_code = exit_code,
            .standard_output = std::move(out),
            .standard_error = std::move(err),
            .output_limit_reached = false};
}

}  // namespace orvane::updates::testing
