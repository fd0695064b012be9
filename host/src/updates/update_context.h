#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commands/result.h"
#include "platform/environment.h"
#include "platform/process.h"
#include "updates/installer_platform.h"

namespace orvane::updates {

using ProgramRunner = std::function<Result<platform::CapturedRun>(
    const std::vector<std::string>& arguments, std::size_t output_limit)>;
using InstallerLauncher = std::function<Status(const std::filesystem::path& installer)>;

// Everything the update commands reach outside themselves, so that tests can point them at a
// local server, a fake installer launcher or another environment.
struct UpdateContext {
    platform::EnvironmentLookup environment;
    ProgramRunner run;
    InstallerLauncher launch;
    InstallerPlatform installers;
    std::vector<std::string> manifest_prefixes;
    std::vector<std::string> site_prefixes;
    // Options added to every transfer before the address. The program has none.
    std::vector<std::string> extra_curl_options;
};

// The context of the running program: process environment, the system's curl, the platform's
// installer hand-over and the built-in update hosts.
UpdateContext systemUpdateContext();

// Where installers are downloaded: <local app data>/ORVANE/updates.
std::filesystem::path updatesFolder(const platform::EnvironmentLookup& environment);

}  // namespace orvane::updates
