#pragma once

#include <cstdint>
#include <string>

namespace orvane::lan::testing {

// Sends raw bytes to 127.0.0.1:port, closes the sending side, and answers everything read
// until the server closes (empty when it closes without answer).
std::string sendAndRead(std::uint16_t port, const std::string& bytes);
// The same, keeping the sending side open as a slow client would.
std::string sendKeepOpenAndRead(std::uint16_t port, const std::string& bytes);

struct Reply {
    int status = 0;
    std::string head;
    std::string body;
};

Reply parseReply(const std::string& raw);

Reply request(std::uint16_t port, const std::string& method, const std::string& target,
              const std::string& body = "", const std::string& token = "");

// A port that nothing listens on right now.
std::uint16_t freeLoopbackPort();

}  // namespace orvane::lan::testing
