/*
 * Keeps a separate list of session tokens that can be checked without the shared state. publish
 * builds a fresh list and swaps it in, while mayBeValid searches whichever list it picked up.
 */
#include "lan/session_tokens.h"

#include "lan/secrets.h"

namespace orvane::lan {

void SessionTokens::publish(const SharedState& state) {
    auto entries = std::make_shared<std::vector<Entry>>();
    for (const Json& session : state.sessions) {
        const auto expires = unsignedValue(session, "expire_le_ms");
        // The end time only has to be present here; mayBeValid compares it with the current time.
        if (isTrue(session, "revoquee") || !expires || !isText(session, "token")) continue;
        const auto& token = session["token"].get_ref<const std::string&>();
        if (!token.empty()) entries->push_back({token, *expires});
    }
    std::lock_guard guard(mutex_);
    entries_ = std::move(entries);
}

bool SessionTokens::mayBeValid(std::string_view token, std::uint64_t nowMs) const {
    if (token.empty()) return false;
    std::shared_ptr<const std::vector<Entry>> entries;
    {
        std::lock_guard guard(mutex_);
        // Sharing ownership keeps this list alive if publish replaces it during the search, so the
        // mutex is held only for the pointer copy.
        entries = entries_;
    }
    bool found = false;
    for (const Entry& entry : *entries) {
        // Every candidate is compared, whatever the result so far.
        const bool same = secretEquals(entry.token, token);
        found = found || (same && entry.expiresMs > nowMs);
    }
    return found;
}

}  // namespace orvane::lan
