#include <windows.h>

#include "platform/environment.h"
#include "platform/windows_text.h"

namespace orvane::platform {

// The wide variables of the process, so that a user folder named "C:\Users\Aimé" arrives whole.
EnvironmentLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const std::wstring wide_name = wideFromUtf8(name);
        std::wstring value(256, L'\0');
        for (;;) {
            SetLastError(ERROR_SUCCESS);
            const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(),
                                                         static_cast<DWORD>(value.size()));
            if (length == 0) return std::nullopt;  // unset, or set and empty
            if (length < value.size()) {
                value.resize(length);
                return utf8FromWide(value);
            }
            value.resize(length);
        }
    };
}

}  // namespace orvane::platform
