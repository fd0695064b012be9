#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/environment.h"

namespace orvane::platform {

// Folders the operating system names by itself, apart from the environment. Injected so that
// the folder rules can be tested on any machine.
enum class KnownFolder {
    // Windows: the user's Documents as the shell knows it, which follows OneDrive and folders
    // redirected by an administrator (USERPROFILE\Documents may not exist then).
    Documents,
};
using KnownFolderLookup = std::function<std::optional<std::filesystem::path>(KnownFolder)>;

// The system's own answers: the shell's known folders on Windows; none on Linux.
KnownFolderLookup systemKnownFolders();
// No known folder at all: only the environment decides.
inline KnownFolderLookup noKnownFolders() {
    return [](KnownFolder) -> std::optional<std::filesystem::path> { return std::nullopt; };
}

// Where saved documents go.
// Windows: the Documents known folder; when the shell cannot name it, USERPROFILE\Documents,
// else LOCALAPPDATA itself, else the temporary folder.
// Linux: USERPROFILE/Documents when USERPROFILE is set, else LOCALAPPDATA itself, else the
// user's Documents folder (XDG_DOCUMENTS_DIR, else HOME/Documents), else the temporary folder.
std::filesystem::path documentsBaseFolder(const EnvironmentLookup& environment,
                                          const KnownFolderLookup& known = systemKnownFolders());

// The per-user folder for program data: LOCALAPPDATA when set; else, on Linux,
// XDG_DATA_HOME, else HOME/.local/share; else the temporary folder.
std::filesystem::path localAppDataFolder(const EnvironmentLookup& environment);

// The per-user folder for program data, only when the environment names one: LOCALAPPDATA on
// Windows; LOCALAPPDATA, XDG_DATA_HOME or HOME on Linux. Nothing otherwise (files that must
// outlive the process are then not written at all).
std::optional<std::filesystem::path> namedLocalAppDataFolder(const EnvironmentLookup& environment);

// The folder of the running program's own file (symbolic links followed on Linux); empty
// when the system cannot name it.
std::filesystem::path programFolder();

// This application's own data folder: <local app data>/ORVANE/<package identifier>.
std::filesystem::path applicationDataFolder(const EnvironmentLookup& environment);

}  // namespace orvane::platform
