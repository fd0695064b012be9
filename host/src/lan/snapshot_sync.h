#pragma once

#include <cstdint>
#include <string_view>

#include "lan/shared_state.h"

namespace orvane::lan {

// Takes what the main device pushed; pending mutations not pulled yet stay visible on top
// of the new tables. The caller holds the lock.
void applySnapshot(SharedState& state, const Json& snapshot);

// Hands the pending mutations and the changed accounts and invitations to the main device.
Json pullMutations(SharedState& state, std::uint64_t nowMs);

// `actif`, `ip`, `port`, `url_base`, `sessions`, `revision`.
Json serverState(const SharedState& state, bool running, std::uint64_t nowMs);

}  // namespace orvane::lan
