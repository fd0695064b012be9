#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace orvane::platform {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file by its path (UTF-16 on Windows) with a C mode such as "rb" or "wb". On failure
// answers nothing and errno says why.
FileHandle openFile(const std::filesystem::path& path, const char* mode);

}  // namespace orvane::platform
