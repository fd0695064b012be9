#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace orvane::platform {

// The operating system's cryptography, behind the few operations the host needs. Linux: the
// libsodium library; Windows: the system's own (BCrypt), so that nothing else is shipped.

// `count` bytes from the system's cryptographic generator, as 2 × `count` lower-case
// hexadecimal characters. The program ends when the generator cannot be reached: a secret
// drawn from anything weaker would be worse than no secret.
std::string randomHex(std::size_t count);

// Whether two secrets are equal, in a time that depends on their length only, never on
// where they differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

// SHA-256 of a stream of bytes given piece by piece.
class Sha256 {
  public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(std::span<const std::uint8_t> bytes);
    // The digest as 64 lower-case hexadecimal characters; the object is spent afterwards.
    std::string finishHex();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

std::string sha256Hex(std::string_view bytes);

// Lower-case hexadecimal writing of bytes.
std::string hexLower(std::span<const std::uint8_t> bytes);

}  // namespace orvane::platform
