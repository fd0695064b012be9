/*
 * Turns a response into a list of byte pieces and sends them as far as the socket allows. The
 * position is a piece index plus an offset inside that piece: pending reads it and advance moves
 * it after each send. An Outgoing kept after a blocked send therefore resumes at the exact byte
 * where it stopped.
 */
#include "lan/outgoing.h"

namespace orvane::lan {
namespace {

// Bodies up to this size travel in the same piece as the head.
constexpr std::size_t kJoinedBodyLimit = 16384;

}  // namespace

Outgoing::Outgoing(HttpResponse response, BodyPart body) {
    // Computed before the body is moved away below. The head announces the full length even when
    // the body is omitted.
    std::string head = frameHead(response.status, response.contentType, response.bodyLength());
    if (body == BodyPart::Omitted) {
        pieces_.push_back(std::make_shared<const std::string>(std::move(head)));
        return;
    }
    if (response.body.size() <= kJoinedBodyLimit) {
        head += response.body;
        pieces_.push_back(std::make_shared<const std::string>(std::move(head)));
    } else {
        // A large body is moved into its own piece, which spares copying it behind the head.
        pieces_.push_back(std::make_shared<const std::string>(std::move(head)));
        pieces_.push_back(std::make_shared<const std::string>(std::move(response.body)));
    }
    for (auto& piece : response.bodyPieces) {
        if (piece && !piece->empty()) pieces_.push_back(std::move(piece));
    }
}

std::vector<std::string_view> Outgoing::pending() const {
    std::vector<std::string_view> views;
    for (std::size_t i = index_; i < pieces_.size(); ++i) {
        views.push_back(std::string_view(*pieces_[i]).substr(i == index_ ? offset_ : 0));
    }
    return views;
}

void Outgoing::advance(std::size_t sent) {
    while (sent > 0 && !done()) {
        const std::size_t left = pieces_[index_]->size() - offset_;
        if (sent < left) {
            offset_ += sent;
            return;
        }
        // With pieces of 100 and 50 bytes and offset 80, sending 30 uses up the 20 left, then
        // leaves offset 10 in the second piece.
        sent -= left;
        ++index_;
        offset_ = 0;
    }
}

std::size_t Outgoing::remainingBytes() const {
    std::size_t total = 0;
    for (std::size_t i = index_; i < pieces_.size(); ++i) total += pieces_[i]->size();
    // Once everything is sent the offset is back at 0, so this cannot go below zero.
    return total - offset_;
}

SendProgress sendPending(const Socket& socket, Outgoing& outgoing, std::size_t& sent) {
    sent = 0;
    while (!outgoing.done()) {
        const IoResult result = sendPieces(socket, outgoing.pending());
        if (result.status == IoStatus::WouldBlock) return SendProgress::Blocked;
        if (result.status != IoStatus::Done) return SendProgress::Failed;
        outgoing.advance(result.bytes);
        sent += result.bytes;
    }
    return SendProgress::Done;
}

}  // namespace orvane::lan
