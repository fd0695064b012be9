/*
 * Wraps fopen's result, so that a failed open becomes an empty handle.
 */
#include "platform/file_handle.h"

namespace orvane::platform {

FileHandle openFile(const std::filesystem::path& path, const char* mode) {
    return FileHandle(std::fopen(path.c_str(), mode));
}

}  // namespace orvane::platform
