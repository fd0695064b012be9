#include "updates/installer_file.h"

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace orvane::updates {
namespace {

constexpr std::size_t kHeadLength = 64;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string systemError(int code) { return std::generic_category().message(code); }

}  // namespace

Result<InstallerFacts> readInstallerFacts(const std::filesystem::path& file) {
    if (sodium_init() < 0) return failure("bibliothèque de hachage indisponible");
    std::unique_ptr<std::FILE, FileCloser> input(std::fopen(file.c_str(), "rb"));
    if (!input) return failure(systemError(errno));

    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    InstallerFacts facts;
    std::array<unsigned char, 64 * 1024> buffer{};
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), input.get());
        if (got > 0) {
            crypto_hash_sha256_update(&state, buffer.data(), got);
            if (facts.head.size() < kHeadLength) {
                facts.head.append(reinterpret_cast<const char*>(buffer.data()),
                                  std::min(got, kHeadLength - facts.head.size()));
            }
            facts.size += got;
        }
        if (got < buffer.size()) {
            if (std::ferror(input.get())) return failure(systemError(errno ? errno : EIO));
            break;
        }
    }
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256_final(&state, digest.data());
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    facts.sha256 = hex.data();
    return facts;
}

PendingInstaller::~PendingInstaller() {
    if (kept_) return;
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

}  // namespace orvane::updates
