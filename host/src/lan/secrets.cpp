/*
 * Hands token drawing and secret comparison over to the platform's cryptographic functions.
 */
#include "lan/secrets.h"

#include "platform/crypto.h"

namespace orvane::lan {

std::string newSessionToken() { return platform::randomHex(32); }

bool secretEquals(std::string_view a, std::string_view b) {
    return platform::constantTimeEquals(a, b);
}

}  // namespace orvane::lan
