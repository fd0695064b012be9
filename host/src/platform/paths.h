#pragma once

#include <filesystem>

#include "platform/environment.h"

namespace orvane::platform {

// Where saved documents go: USERPROFILE/Documents when USERPROFILE is set, else LOCALAPPDATA
// itself, else the user's Documents folder (XDG_DOCUMENTS_DIR, else HOME/Documents), else
// the temporary folder.
std::filesystem::path documentsBaseFolder(const EnvironmentLookup& environment);

// The per-user folder for program data: LOCALAPPDATA when set, else XDG_DATA_HOME, else
// HOME/.local/share, else the temporary folder.
std::filesystem::path localAppDataFolder(const EnvironmentLookup& environment);

// This application's own data folder: <local app data>/ORVANE/<package identifier>.
std::filesystem::path applicationDataFolder(const EnvironmentLookup& environment);

}  // namespace orvane::platform
