/*
 * Assembles the real dependencies of the update commands and places the download folder under the
 * local application data.
 */
#include "updates/update_context.h"

#include "platform/paths.h"
#include "updates/update_addresses.h"

namespace orvane::updates {

UpdateContext systemUpdateContext() {
    return {
        .environment = platform::processEnvironment(),
        .run = platform::runAndCapture,
        .launch = platform::launchInstaller,
        .installers = kHostInstallers,
        .manifest_prefixes = manifestPrefixes(),
        .site_prefixes = updateSitePrefixes(),
        .extra_curl_options = {},
    };
}

// This only computes the path; the download creates the folder when it needs it.
std::filesystem::path updatesFolder(const platform::EnvironmentLookup& environment) {
    return platform::localAppDataFolder(environment) / "ORVANE" / "updates";
}

}  // namespace orvane::updates
