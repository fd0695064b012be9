/*
 * Picks folders on Linux by asking an injected environment lookup for variables in a fixed order,
 * the first one set deciding and a temporary folder closing the list. The application's folder is
 * built on the per-user data folder, and the optional variant reuses that same choice after
 * checking that a variable names one. The program's own folder comes from the system instead of
 * the environment.
 */
#include "app/identity.h"
#include "platform/paths.h"

namespace orvane::platform {
namespace {

std::filesystem::path temporaryFolder(const EnvironmentLookup& environment) {
    if (auto tmp = environment("TMPDIR")) return *tmp;
    return "/tmp";
}

}  // namespace

KnownFolderLookup systemKnownFolders() { return noKnownFolders(); }

std::filesystem::path programFolder() {
    std::error_code error;
    // The link leads to the running executable, so /opt/tool/bin/host gives /opt/tool/bin. A
    // failed read fills `error` instead of throwing and becomes an empty path.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program.parent_path();
}

std::filesystem::path documentsBaseFolder(const EnvironmentLookup& environment,
                                          const KnownFolderLookup&) {
    if (auto profile = environment("USERPROFILE")) {
        return std::filesystem::path(*profile) / "Documents";
    }
    if (auto local = environment("LOCALAPPDATA")) return *local;
    if (auto documents = environment("XDG_DOCUMENTS_DIR")) return *documents;
    if (auto home = environment("HOME")) return std::filesystem::path(*home) / "Documents";
    return temporaryFolder(environment);
}

std::filesystem::path localAppDataFolder(const EnvironmentLookup& environment) {
    if (auto local = environment("LOCALAPPDATA")) return *local;
    if (auto data = environment("XDG_DATA_HOME")) return *data;
    if (auto home = environment("HOME")) return std::filesystem::path(*home) / ".local" / "share";
    return temporaryFolder(environment);
}

std::optional<std::filesystem::path> namedLocalAppDataFolder(const EnvironmentLookup& environment) {
    // Keep these three names in step with localAppDataFolder: with none set, it would fall back to
    // the temporary folder, which must not be returned here.
    if (!environment("LOCALAPPDATA") && !environment("XDG_DATA_HOME") && !environment("HOME")) {
        return std::nullopt;
    }
    return localAppDataFolder(environment);
}

std::filesystem::path applicationDataFolder(const EnvironmentLookup& environment) {
    return localAppDataFolder(environment) / "ORVANE" / std::string(identity::kIdentifier);
}

}  // namespace orvane::platform
