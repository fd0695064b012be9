#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lan/applied_operations.h"
#include "lan/shared_state.h"
#include "platform/environment.h"

namespace orvane::lan {

// <local data folder>/ORVANE/<package identifier, cleaned>/wifi_state.json, or none when
// the environment names no local data folder (LOCALAPPDATA, XDG_DATA_HOME or HOME).
std::optional<std::filesystem::path> stateFilePath(const SharedState& state,
                                                   const platform::EnvironmentLookup& environment);

// The log of applied operations, beside the state file: wifi_operations.jsonl.
std::filesystem::path operationLogPath(const std::filesystem::path& stateFile);

// {"revision":N,"sessions":[...],"pending_mutations":[...]}, compact, in this order. The
// pending mutations are the changes collaborators were told were saved and the main device has
// not pulled yet: kept here, they survive the program's end. The applied operations are kept
// in their own log, so that a mutation appends one line instead of rewriting them all.
std::string stateFileContent(const SharedState& state);

// Takes back the sessions still valid, the revision and, when none wait in memory, the pending
// mutations from a state file's text (and the applied operations of a file written in the
// older form that held them); a text that does not parse changes nothing. Answers whether the
// text held applied operations.
bool loadStateFileContent(SharedState& state, std::string_view content, std::uint64_t nowMs);

// One line of the log: {"op_uuid":"…","applique_le_ms":N,"revision":N} and a line feed.
std::string operationLogLine(const AppliedOperation& operation);

// Adds the operations of a log's text to the applied ones and raises the revision to the
// last one they made. A line that does not parse (the last one, cut by a crash) is skipped.
// Answers the number of lines.
std::size_t loadOperationLogContent(SharedState& state, std::string_view content,
                                    std::uint64_t nowMs);

// Reads and writes the state file and the log of applied operations at the place the
// environment and the package identifier give. A failed save is answered to the caller (a
// mutation is then refused); a failed append to the log of applied operations only weakens the
// server's memory of replays after a restart, which the main device's store also guards. Used
// under the lock of the shared state.
class StateStore {
  public:
    explicit StateStore(platform::EnvironmentLookup environment)
        : environment_(std::move(environment)) {}

    // Answers whether the file reached the disk (never when no local data folder is named).
    bool save(const SharedState& state);
    // Appends the operation to the log, flushed to the disk before this answers. The log is
    // rewritten with the kept operations only once it has grown to twice their number.
    void recordOperation(const SharedState& state, const AppliedOperation& operation);
    // Sessions, revision and applied operations, as the files hold them.
    void load(SharedState& state, std::uint64_t nowMs);

  private:
    platform::EnvironmentLookup environment_;
    std::filesystem::path logPath_;
    std::size_t logLines_ = 0;
};

}  // namespace orvane::lan
