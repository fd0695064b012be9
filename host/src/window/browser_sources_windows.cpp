/*
 * Supplies the Windows side of the browser search, reading a program's registered path from the
 * registry, first for the user, then for the machine. A missing or empty value counts as not
 * registered, and the search goes on elsewhere.
 */
#include <windows.h>

#include "platform/path_text.h"
#include "platform/windows_text.h"
#include "window/browser_finder.h"

namespace orvane::window {
namespace {

// The default value of HKEY\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\<name>.
std::optional<std::filesystem::path> appPath(HKEY root, const std::string& name) {
    const std::wstring key =
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + platform::wideFromUtf8(name);
    DWORD size = 0;
    // The first call only asks for the size, in bytes and including the final null.
    if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ, nullptr,
                     nullptr, &size) != ERROR_SUCCESS ||
        size < sizeof(wchar_t)) {
        return std::nullopt;
    }
    // Bytes become characters: 18 bytes make 9 wide characters, 8 of text and the null.
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ, nullptr,
                     value.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // Cuts the text at its first null; otherwise the terminator would stay in the path and hide a
    // closing quote from the test below.
    value.resize(wcsnlen(value.c_str(), value.size()));
    // Some installers write the path between quotes.
    if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty()) return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace

BrowserSources systemBrowserSources() {
    return {
        .rules = BrowserRules::Windows,
        .environment = platform::processEnvironment(),
        .registered = [](const std::string& name) -> std::optional<std::filesystem::path> {
            if (auto user = appPath(HKEY_CURRENT_USER, name)) return user;
            return appPath(HKEY_LOCAL_MACHINE, name);
        },
        .onPath = nullptr,
        .isFile =
            [](const std::filesystem::path& path) {
                std::error_code error;
                // With an error code, a path that cannot be examined answers false instead of
                // throwing.
                return std::filesystem::is_regular_file(path, error);
            },
    };
}

}  // namespace orvane::window
