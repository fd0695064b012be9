#include "lan/state_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "files/sanitize_name.h"
#include "platform/paths.h"

namespace orvane::lan {

std::optional<std::filesystem::path> stateFilePath(const SharedState& state,
                                                   const platform::EnvironmentLookup& environment) {
    if (!environment("LOCALAPPDATA") && !environment("XDG_DATA_HOME") && !environment("HOME")) {
        return std::nullopt;
    }
    return platform::localAppDataFolder(environment) / "ORVANE" /
           files::sanitizeName(state.identifiant_paquet, "com.orvane.app") / "wifi_state.json";
}

std::string stateFileContent(const SharedState& state) {
    Json content = Json::object();
    content["applied_op_uuids"] = state.applied_op_uuids;
    content["revision"] = state.revision;
    content["sessions"] = state.sessions;
    return content.dump();
}

void loadStateFileContent(SharedState& state, std::string_view content, std::uint64_t nowMs) {
    const Json file = Json::parse(content, nullptr, false);
    if (file.is_discarded() || !file.is_object()) return;
    if (file.contains("sessions") && file["sessions"].is_array()) {
        Json kept = Json::array();
        for (const Json& session : file["sessions"]) {
            const auto expires = unsignedValue(session, "expire_le_ms");
            if (!isTrue(session, "revoquee") && expires && *expires > nowMs)
                kept.push_back(session);
        }
        state.sessions = std::move(kept);
    }
    if (file.contains("applied_op_uuids") && file["applied_op_uuids"].is_array()) {
        state.applied_op_uuids.clear();
        for (const Json& entry : file["applied_op_uuids"]) {
            if (entry.is_string()) state.applied_op_uuids.push_back(entry.get<std::string>());
        }
    }
    if (const auto revision = unsignedValue(file, "revision")) {
        state.revision = std::max(state.revision, *revision);
    }
}

bool writeStateFile(const std::filesystem::path& path, std::string_view content) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return false;
    const std::filesystem::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = true;
    std::size_t offset = 0;
    while (offset < content.size()) {
        const ssize_t count = ::write(fd, content.data() + offset, content.size() - offset);
        if (count <= 0) {
            written = false;
            break;
        }
        offset += static_cast<std::size_t>(count);
    }
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

void saveStateFile(const SharedState& state, const platform::EnvironmentLookup& environment) {
    if (const auto path = stateFilePath(state, environment))
        writeStateFile(*path, stateFileContent(state));
}

void loadStateFile(SharedState& state, const platform::EnvironmentLookup& environment,
                   std::uint64_t nowMs) {
    const auto path = stateFilePath(state, environment);
    if (!path) return;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    loadStateFileContent(state, text.str(), nowMs);
}

}  // namespace orvane::lan
