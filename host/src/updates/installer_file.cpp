/*
 * Reads a downloaded file in one pass to gather its size, first bytes and SHA-256, and provides
 * the guard that deletes a file not yet accepted. Reading in blocks keeps memory use constant
 * whatever the file size.
 */
#include "updates/installer_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/crypto.h"
#include "platform/file_handle.h"

namespace orvane::updates {
namespace {

// Must cover the longest signature tested, the 21 bytes of "!<arch>\ndebian-binary".
constexpr std::size_t kHeadLength = 64;

std::string systemError(int code) { return std::generic_category().message(code); }

}  // namespace

Result<InstallerFacts> readInstallerFacts(const std::filesystem::path& file) {
    platform::FileHandle input = platform::openFile(file, "rb");
    if (!input) return failure(systemError(errno));

    platform::Sha256 hash;
    InstallerFacts facts;
    std::array<std::uint8_t, 64 * 1024> buffer{};
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), input.get());
        if (got > 0) {
            hash.update({buffer.data(), got});
            if (facts.head.size() < kHeadLength) {
                facts.head.append(reinterpret_cast<const char*>(buffer.data()),
                                  std::min(got, kHeadLength - facts.head.size()));
            }
            facts.size += got;
        }
        // A short read means the end or an error, and ferror tells which. A file of exactly 65536
        // bytes needs a second read, which returns 0. EIO stands in when errno is 0, so a failure
        // is not described as a success.
        if (got < buffer.size()) {
            if (std::ferror(input.get())) return failure(systemError(errno ? errno : EIO));
            break;
        }
    }
    facts.sha256 = hash.finishHex();
    return facts;
}

PendingInstaller::~PendingInstaller() {
    if (kept_) return;
    // The overload with an error code keeps the destructor from throwing; a file that was never
    // created is no error.
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

}  // namespace orvane::updates
