/*
 * Writes files through raw descriptors and reports success only after the bytes have been flushed.
 * A replacement fills a new temporary file in the target's own folder and renames it over the
 * target, while an append writes straight to the end of the file. Both use the same write loop,
 * and both flush the folder once a name in it has changed.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "platform/durable_file.h"

namespace orvane::platform {
namespace {

bool writeAll(int fd, std::string_view bytes) {
    // write may take fewer bytes than it is given: if 4 of 10 are taken, the other 6 go round
    // again. Empty input succeeds without a call.
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

std::string randomSuffix() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string suffix;
    std::uint64_t bits = generator();
    // The lowest four bits come first: a number ending in 0x2f starts the suffix with "f2".
    for (int i = 0; i < 16; ++i, bits >>= 4) suffix.push_back(kHex[bits & 0xF]);
    return suffix;
}

// Makes a rename or a new file in `folder` survive a crash.
void flushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool replaceFileDurably(const std::filesystem::path& path, std::string_view content) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return false;
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = path.string() + "." + randomSuffix() + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name that is already taken leads to another try; other errors end the call.
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even when the write has failed.
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    flushFolder(path.parent_path());
    return true;
}

bool appendDurably(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return false;
    const bool existed = std::filesystem::exists(path, error);
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    written = ::close(fd) == 0 && written;
    // Only a newly created file adds a name to the folder.
    if (written && !existed) flushFolder(path.parent_path());
    return written;
}

}  // namespace orvane::platform
