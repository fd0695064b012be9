/*
 * Keeps the LAN state across restarts in two files of one folder: a JSON file rewritten whole, and
 * a log that gains a line for each applied operation. Loading reads the JSON file first and the
 * log second, and the revision ends at the highest value found in either. The store remembers the
 * log's path and line count, which decide when recordOperation rewrites the log with only the
 * operations still kept.
 */
#include "lan/state_file.h"

#include <fstream>
#include <sstream>

#include "files/sanitize_name.h"
#include "lan/snapshot_sync.h"
#include "platform/durable_file.h"
#include "platform/paths.h"

namespace orvane::lan {
namespace {

// A log holding this many lines beyond twice the kept operations is rewritten.
constexpr std::size_t kLogSlack = 1024;

// Binary mode keeps the bytes as they were written. Nothing means the file could not be opened; an
// empty file answers an empty string.
std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace

// The folder depends on `identifiant_paquet`, which a snapshot can change, so the callers work out
// the path each time instead of keeping it.
std::optional<std::filesystem::path> stateFilePath(const SharedState& state,
                                                   const platform::EnvironmentLookup& environment) {
    const auto local = platform::namedLocalAppDataFolder(environment);
    if (!local) return std::nullopt;
    return *local / "ORVANE" / files::sanitizeName(state.identifiant_paquet, "com.orvane.app") /
           "wifi_state.json";
}

std::filesystem::path operationLogPath(const std::filesystem::path& stateFile) {
    return stateFile.parent_path() / "wifi_operations.jsonl";
}

std::string stateFileContent(const SharedState& state) {
    // Accounts, invitations and tables are not written here, and applied operations go to the log.
    Json content = Json::object();
    content["revision"] = state.revision;
    content["sessions"] = state.sessions;
    content["pending_mutations"] = state.pending_mutations;
    return content.dump();
}

// The answer tells whether the content held its own list of applied operations, not whether
// loading worked: sessions, revision and pending mutations may be restored although it is false.
bool loadStateFileContent(SharedState& state, std::string_view content, std::uint64_t nowMs) {
    const Json file = Json::parse(content, nullptr, false);
    if (file.is_discarded() || !file.is_object()) return false;
    if (file.contains("sessions") && file["sessions"].is_array()) {
        Json kept = Json::array();
        for (const Json& session : file["sessions"]) {
            const auto expires = unsignedValue(session, "expire_le_ms");
            // A session is kept only with a readable expiry strictly after now: one that expires
            // at exactly `nowMs` is dropped.
            if (!isTrue(session, "revoquee") && expires && *expires > nowMs)
                kept.push_back(session);
        }
        state.sessions = std::move(kept);
    }
    const auto revision = unsignedValue(file, "revision");
    if (revision) state.revision = std::max(state.revision, *revision);
    if (file.contains("pending_mutations")) restorePending(state, file["pending_mutations"]);
    if (!file.contains("applied_op_uuids") || !file["applied_op_uuids"].is_array()) return false;
    state.applied_op_uuids.clear();
    for (const Json& entry : file["applied_op_uuids"]) {
        // These entries hold nothing but the id, so the time of loading and the file's revision,
        // or 0, stand in for the rest.
        if (entry.is_string()) {
            state.applied_op_uuids.add({entry.get<std::string>(), nowMs, revision.value_or(0)},
                                       nowMs);
        }
    }
    return true;
}

std::string operationLogLine(const AppliedOperation& operation) {
    Json line = Json::object();
    line["op_uuid"] = operation.opUuid;
    line["applique_le_ms"] = operation.appliedAtMs;
    line["revision"] = operation.revision;
    // dump() without indentation escapes line feeds inside strings, so the one added here is the
    // only one and marks a complete line.
    return line.dump() + "\n";
}

std::size_t loadOperationLogContent(SharedState& state, std::string_view content,
                                    std::uint64_t nowMs) {
    std::size_t lines = 0;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        // A line without its line feed was cut while being written.
        if (end == std::string_view::npos) break;
        const std::string_view text = content.substr(0, end);
        content.remove_prefix(end + 1);
        // Counted before parsing, because unreadable lines take up room in the log too and must
        // weigh in the decision to rewrite it.
        ++lines;
        const Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded() || !isText(line, "op_uuid")) continue;
        const auto appliedAt = unsignedValue(line, "applique_le_ms");
        const auto revision = unsignedValue(line, "revision");
        if (!appliedAt || !revision) continue;
        state.applied_op_uuids.add({line["op_uuid"].get<std::string>(), *appliedAt, *revision},
                                   nowMs);
        // The log can be ahead of the JSON file: with 40 there and 42 here the state goes on from
        // 42, and never goes back.
        state.revision = std::max(state.revision, *revision);
    }
    return lines;
}

bool StateStore::save(const SharedState& state) {
    const auto path = stateFilePath(state, environment_);
    return path && platform::replaceFileDurably(*path, stateFileContent(state));
}

void StateStore::recordOperation(const SharedState& state, const AppliedOperation& operation) {
    const auto path = stateFilePath(state, environment_);
    if (!path) return;
    const std::filesystem::path log = operationLogPath(*path);
    // With 500 operations kept, the limit is 2 * 500 + 1024 = 2024, so the log is rewritten once
    // it already holds 2024 lines.
    if (log == logPath_ && logLines_ + 1 > 2 * state.applied_op_uuids.size() + kLogSlack) {
        std::string content;
        for (const AppliedOperation& kept : state.applied_op_uuids.entries()) {
            content += operationLogLine(kept);
        }
        // The rewrite replaces the append, so `operation` must already be among the kept entries
        // when this is called. If the rewrite fails, the line is appended as usual.
        if (platform::replaceFileDurably(log, content)) {
            logLines_ = state.applied_op_uuids.size();
            return;
        }
    }
    if (log != logPath_) {
        logPath_ = log;
        logLines_ = 0;
    }
    // The count follows only lines that were really written.
    if (platform::appendDurably(log, operationLogLine(operation))) ++logLines_;
}

void StateStore::load(SharedState& state, std::uint64_t nowMs) {
    const auto path = stateFilePath(state, environment_);
    if (!path) return;
    bool heldOperations = false;
    if (const auto content = readWholeFile(*path)) {
        heldOperations = loadStateFileContent(state, *content, nowMs);
    }
    const std::filesystem::path log = operationLogPath(*path);
    if (const auto content = readWholeFile(log)) {
        // Ids from the JSON file are kept and the log adds to them. Without such a list, the log
        // alone decides and what was in memory is dropped.
        if (!heldOperations) state.applied_op_uuids.clear();
        // Remembering count and path lets the rewrite limit carry on from the lines of earlier
        // runs.
        logLines_ = loadOperationLogContent(state, *content, nowMs);
        logPath_ = log;
    }
}

}  // namespace orvane::lan
