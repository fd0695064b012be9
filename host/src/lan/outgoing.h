#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lan/http_response.h"
#include "lan/socket.h"

namespace orvane::lan {

enum class BodyPart { Included, Omitted };

// An answer on its way out: its framing head, then its body in one or more pieces, sent as
// the connection takes them. A HEAD request gets the head alone.
class Outgoing {
  public:
    Outgoing() = default;
    Outgoing(HttpResponse response, BodyPart body);

    // The bytes still to send, piece by piece; empty once everything went.
    std::vector<std::string_view> pending() const;
    void advance(std::size_t sent);
    bool done() const { return index_ >= pieces_.size(); }
    std::size_t remainingBytes() const;

  private:
    std::vector<std::shared_ptr<const std::string>> pieces_;
    std::size_t index_ = 0;
    std::size_t offset_ = 0;
};

enum class SendProgress { Done, Blocked, Failed };

// Sends what the connection takes now without waiting; `sent` counts the bytes that went.
SendProgress sendPending(const Socket& socket, Outgoing& outgoing, std::size_t& sent);

}  // namespace orvane::lan
