#include <windows.h>

#include "platform/crypto.h"
#include "platform/durable_file.h"
#include "platform/windows_process.h"

// Windows: the new content goes to a file created beside the old one (CREATE_NEW: never
// through something already there), is flushed to the disk, then MoveFileExW replaces the
// old file in one step (MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). Files under the
// user's LOCALAPPDATA are readable by that user (and the system's administrators) only, by
// the folder's inherited permissions.
namespace orvane::platform {
namespace {

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), piece, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool isLink(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    return !GetFileInformationByHandle(file, &information) ||
           (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

bool replaceFileDurably(const std::filesystem::path& path, std::string_view content) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return false;
    std::filesystem::path temporary;
    OwnedHandle file;
    for (int attempt = 0; attempt < 8 && !file.valid(); ++attempt) {
        temporary = path;
        temporary += L"." + std::filesystem::path(randomHex(8)).native() + L".tmp";
        file = OwnedHandle(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid() && GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    if (!file.valid()) return false;
    bool written = writeAll(file.get(), content) && FlushFileBuffers(file.get());
    file.reset();
    if (!written || !MoveFileExW(temporary.c_str(), path.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

bool appendDurably(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return false;
    OwnedHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                 nullptr));
    if (!file.valid() || isLink(file.get())) return false;
    return writeAll(file.get(), bytes) && FlushFileBuffers(file.get());
}

}  // namespace orvane::platform
