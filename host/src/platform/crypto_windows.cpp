#include <windows.h>
// bcrypt.h needs the types of windows.h first.
#include <bcrypt.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "platform/crypto.h"

namespace orvane::platform {
namespace {

constexpr std::size_t kSha256Length = 32;

bool succeeded(NTSTATUS status) { return status >= 0; }

// The system's generator never fails on a working system; if it does, nothing here may go on.
void require(NTSTATUS status) {
    if (!succeeded(status)) std::abort();
}

}  // namespace

std::string randomHex(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ULONG piece =
            static_cast<ULONG>(std::min<std::size_t>(bytes.size() - filled, 1u << 20));
        require(BCryptGenRandom(nullptr, bytes.data() + filled, piece,
                                BCRYPT_USE_SYSTEM_PREFERRED_RNG));
        filled += piece;
    }
    return hexLower(bytes);
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Every byte is looked at, and the result is read once at the end; `volatile` keeps the
    // compiler from stopping at the first difference.
    volatile unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference = static_cast<unsigned char>(
            difference | (static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i])));
    }
    return difference == 0;
}

struct Sha256::State {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    ~State() {
        if (hash != nullptr) BCryptDestroyHash(hash);
        if (algorithm != nullptr) BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    require(BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
    require(BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0));
}

Sha256::~Sha256() = default;

void Sha256::update(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ULONG piece = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), 1u << 30));
        require(BCryptHashData(state_->hash, const_cast<PUCHAR>(bytes.data()), piece, 0));
        bytes = bytes.subspan(piece);
    }
}

std::string Sha256::finishHex() {
    std::array<std::uint8_t, kSha256Length> digest{};
    require(BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
    return hexLower(digest);
}

}  // namespace orvane::platform
