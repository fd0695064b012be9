#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lan/shared_state.h"
#include "platform/environment.h"

namespace orvane::lan {

// <local data folder>/ORVANE/<package identifier, cleaned>/wifi_state.json, or none when
// the environment names no local data folder (LOCALAPPDATA, XDG_DATA_HOME or HOME).
std::optional<std::filesystem::path> stateFilePath(const SharedState& state,
                                                   const platform::EnvironmentLookup& environment);

// {"applied_op_uuids":[...],"revision":N,"sessions":[...]}, compact, in this order.
std::string stateFileContent(const SharedState& state);

// Takes back the sessions still valid, the applied operation identifiers and the revision
// from a state file's text; a text that does not parse changes nothing.
void loadStateFileContent(SharedState& state, std::string_view content, std::uint64_t nowMs);

// Writes the content to a temporary file beside `path`, then renames it over the old one,
// so that a crash never leaves a half-written file. Answers whether it worked.
bool writeStateFile(const std::filesystem::path& path, std::string_view content);

// Save and load with the path rule; failures are ignored, as the callers' answers do not
// depend on them.
void saveStateFile(const SharedState& state, const platform::EnvironmentLookup& environment);
void loadStateFile(SharedState& state, const platform::EnvironmentLookup& environment,
                   std::uint64_t nowMs);

}  // namespace orvane::lan
