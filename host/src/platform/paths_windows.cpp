/*
 * Picks folders on Windows, where the shell's own answer for Documents comes before the
 * environment, and variables pass through pathFromUtf8 to become paths. Each chooser that must
 * return a folder ends at the temporary one.
 */
#include <windows.h>
// The shell's headers need the types of windows.h first.
#include <knownfolders.h>
#include <shlobj.h>

#include <memory>
#include <string>

#include "app/identity.h"
#include "platform/path_text.h"
#include "platform/paths.h"

namespace orvane::platform {
namespace {

std::optional<std::filesystem::path> shellFolder(const KNOWNFOLDERID& id) {
    PWSTR raw = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &raw);
    // The shell's buffer has to be released with CoTaskMemFree even when the call failed, so it
    // gets its owner before the result is examined. The returned path holds its own copy of the
    // text.
    std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owned(raw, &CoTaskMemFree);
    if (FAILED(result) || raw == nullptr || *raw == L'\0') return std::nullopt;
    return std::filesystem::path(raw);
}

std::filesystem::path temporaryFolder() {
    std::error_code error;
    auto folder = std::filesystem::temp_directory_path(error);
    if (error) return std::filesystem::path(L"C:\\Windows\\Temp");
    return folder;
}

}  // namespace

std::filesystem::path programFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        // A name that does not fit is cut and the length comes back equal to the buffer size, so
        // only a smaller length proves it complete. The buffer doubles from 260 up to 33280; if
        // that is still too small, the result is an empty path.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        if (name.size() >= 32768) return {};
        name.resize(name.size() * 2);
    }
}

KnownFolderLookup systemKnownFolders() {
    return [](KnownFolder folder) -> std::optional<std::filesystem::path> {
        switch (folder) {
            case KnownFolder::Documents:
                return shellFolder(FOLDERID_Documents);
        }
        return std::nullopt;
    };
}

std::filesystem::path documentsBaseFolder(const EnvironmentLookup& environment,
                                          const KnownFolderLookup& known) {
    // Calling an empty std::function throws, so a missing lookup is treated like one without an
    // answer.
    if (known) {
        if (auto documents = known(KnownFolder::Documents)) return *documents;
    }
    if (auto profile = environment("USERPROFILE")) return pathFromUtf8(*profile) / L"Documents";
    if (auto local = environment("LOCALAPPDATA")) return pathFromUtf8(*local);
    return temporaryFolder();
}

std::filesystem::path localAppDataFolder(const EnvironmentLookup& environment) {
    if (auto local = environment("LOCALAPPDATA")) return pathFromUtf8(*local);
    return temporaryFolder();
}

std::optional<std::filesystem::path> namedLocalAppDataFolder(const EnvironmentLookup& environment) {
    if (auto local = environment("LOCALAPPDATA")) return pathFromUtf8(*local);
    return std::nullopt;
}

std::filesystem::path applicationDataFolder(const EnvironmentLookup& environment) {
    return localAppDataFolder(environment) / L"ORVANE" / pathFromUtf8(identity::kIdentifier);
}

}  // namespace orvane::platform
