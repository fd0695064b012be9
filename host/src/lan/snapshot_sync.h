#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lan/shared_state.h"

namespace orvane::lan {

// Takes what the main device pushed; pending mutations not pulled yet stay visible on top
// of the new tables. The snapshot's parts are moved into the state (a large church's
// registers weigh megabytes: no copy). The caller holds the lock.
void applySnapshot(SharedState& state, Json snapshot);

// Takes back the pending mutations a state file kept, when none wait in memory (the process
// started again): the usable ones, in their order, shown on top of the tables as after a
// snapshot. Answers how many were taken.
std::size_t restorePending(SharedState& state, const Json& saved);

// Hands the pending mutations and the changed accounts and invitations to the main device.
Json pullMutations(SharedState& state, std::uint64_t nowMs);

// `actif`, `ip`, `port`, `url_base`, `sessions`, `revision`.
Json serverState(const SharedState& state, bool running, std::uint64_t nowMs);

}  // namespace orvane::lan
