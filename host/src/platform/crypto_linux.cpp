/*
 * Implements the random, comparison and SHA-256 operations with libsodium. Random bytes,
 * comparisons of non-empty texts and new hashes first pass through one shared initialisation
 * check.
 */
#include <sodium.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/crypto.h"

namespace orvane::platform {
namespace {

void ensureReady() {
    // The static local runs the initialisation once, even with several threads. A negative result
    // means failure; 1 only means it was already done.
    static const int ready = sodium_init();
    if (ready < 0) std::abort();
}

}  // namespace

std::string randomHex(std::size_t count) {
    ensureReady();
    std::vector<std::uint8_t> bytes(count);
    randombytes_buf(bytes.data(), bytes.size());
    return hexLower(bytes);
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    // `sodium_memcmp` takes a single length for both buffers, so unequal sizes must be turned away
    // first.
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    ensureReady();
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

struct Sha256::State {
    crypto_hash_sha256_state sodium{};
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    ensureReady();
    crypto_hash_sha256_init(&state_->sodium);
}

Sha256::~Sha256() = default;

void Sha256::update(std::span<const std::uint8_t> bytes) {
    crypto_hash_sha256_update(&state_->sodium, bytes.data(), bytes.size());
}

std::string Sha256::finishHex() {
    std::array<std::uint8_t, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256_final(&state_->sodium, digest.data());
    return hexLower(digest);
}

}  // namespace orvane::platform
