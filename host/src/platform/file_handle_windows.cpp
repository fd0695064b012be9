/*
 * Opens files by their wide path; _wfopen wants a wide mode too, so each ASCII mode character is
 * widened.
 */
#include <string>

#include "platform/file_handle.h"

namespace orvane::platform {

FileHandle openFile(const std::filesystem::path& path, const char* mode) {
    std::wstring wide_mode;
    for (const char* c = mode; *c != '\0'; ++c) wide_mode.push_back(static_cast<wchar_t>(*c));
    return FileHandle(::_wfopen(path.c_str(), wide_mode.c_str()));
}

}  // namespace orvane::platform
