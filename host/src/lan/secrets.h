#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvane::lan {

// Answers a new session token: 64 lower-case hexadecimal characters.
using TokenSource = std::function<std::string()>;

// Draws the token from the system's cryptographic generator.
std::string newSessionToken();

// Compares two secrets (tokens, hashes) without letting the time depend on where they differ.
bool secretEquals(std::string_view a, std::string_view b);

}  // namespace orvane::lan
