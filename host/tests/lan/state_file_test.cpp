#include "lan/state_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "api_fixture.h"

namespace orvane::lan {
namespace {

using testing::kStart;

std::filesystem::path freshDirectory(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("orvane-lan-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

platform::EnvironmentLookup environmentOf(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StateFile, ContentIsCompactAndOrdered) {
    SharedState state;
    state.applied_op_uuids = {"b", "a"};
    state.revision = 9;
    state.sessions = Json::array({{{"token", "t"}, {"revoquee", true}}});
    EXPECT_EQ(
        stateFileContent(state),
        R"({"applied_op_uuids":["b","a"],"revision":9,"sessions":[{"token":"t","revoquee":true}]})");
}

TEST(StateFile, PathFollowsTheEnvironment) {
    SharedState state;
    state.identifiant_paquet = "com.orvane.sanctora";
    EXPECT_EQ(stateFilePath(state, environmentOf({{"LOCALAPPDATA", "/l"}, {"HOME", "/h"}})),
              std::filesystem::path("/l/ORVANE/com.orvane.sanctora/wifi_state.json"));
    EXPECT_EQ(stateFilePath(state, environmentOf({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}})),
              std::filesystem::path("/x/ORVANE/com.orvane.sanctora/wifi_state.json"));
    EXPECT_EQ(stateFilePath(state, environmentOf({{"HOME", "/h"}})),
              std::filesystem::path("/h/.local/share/ORVANE/com.orvane.sanctora/wifi_state.json"));
    EXPECT_FALSE(stateFilePath(state, environmentOf({{"TMPDIR", "/t"}})));

    state.identifiant_paquet = "...";
    EXPECT_EQ(stateFilePath(state, environmentOf({{"LOCALAPPDATA", "/l"}})),
              std::filesystem::path("/l/ORVANE/com.orvane.app/wifi_state.json"));
}

TEST(StateFile, LoadKeepsOnlyLiveSessionsAndRaisesTheRevision) {
    SharedState state;
    state.revision = 5;
    state.sessions = Json::array({{{"token", "memoire"}}});
    state.applied_op_uuids = {"ancien"};
    const Json file = {
        {"applied_op_uuids", Json::array({"a", 3, "b"})},
        {"revision", 12},
        {"sessions",
         Json::array(
             {{{"token", "vivante"}, {"expire_le_ms", kStart + 1}, {"derniere_activite_ms", 0}},
              {{"token", "revoquee"}, {"expire_le_ms", kStart + 1}, {"revoquee", true}},
              {{"token", "finie"}, {"expire_le_ms", kStart}},
              {{"token", "sans-fin"}}})}};
    loadStateFileContent(state, file.dump(), kStart);
    ASSERT_EQ(state.sessions.size(), 1U);
    EXPECT_EQ(state.sessions[0]["token"], "vivante");
    EXPECT_EQ(state.applied_op_uuids, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(state.revision, 12U);

    state.revision = 40;
    loadStateFileContent(state, file.dump(), kStart);
    EXPECT_EQ(state.revision, 40U);
}

TEST(StateFile, UnreadableContentChangesNothing) {
    SharedState state;
    state.revision = 3;
    state.applied_op_uuids = {"x"};
    for (const char* content : {"", "{", "[]", "{\"revision\":-4,\"sessions\":{}}"}) {
        loadStateFileContent(state, content, kStart);
        EXPECT_EQ(state.revision, 3U) << content;
        EXPECT_EQ(state.applied_op_uuids, std::vector<std::string>{"x"}) << content;
    }
}

TEST(StateFile, RoundTripThroughTheDisk) {
    const auto dir = freshDirectory("state");
    const auto environment = environmentOf({{"LOCALAPPDATA", dir.string()}});
    SharedState saved;
    saved.identifiant_paquet = "com.orvane.sanctora";
    saved.revision = 21;
    saved.applied_op_uuids = {"op-1", "op-2"};
    saved.sessions =
        Json::array({{{"token", "t1"}, {"expire_le_ms", kStart + 10}, {"revoquee", false}}});
    saveStateFile(saved, environment);
    const auto path = dir / "ORVANE" / "com.orvane.sanctora" / "wifi_state.json";
    EXPECT_EQ(readAll(path), stateFileContent(saved));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    SharedState loaded;
    loaded.identifiant_paquet = "com.orvane.sanctora";
    loadStateFile(loaded, environment, kStart);
    EXPECT_EQ(loaded.revision, 21U);
    EXPECT_EQ(loaded.applied_op_uuids, saved.applied_op_uuids);
    EXPECT_EQ(loaded.sessions, saved.sessions);
    std::filesystem::remove_all(dir);
}

TEST(StateFile, WriteReplacesTheOldFileWhole) {
    const auto dir = freshDirectory("replace");
    const auto path = dir / "a" / "b" / "wifi_state.json";
    ASSERT_TRUE(writeStateFile(path, std::string(10000, 'x')));
    ASSERT_TRUE(writeStateFile(path, "{}"));
    EXPECT_EQ(readAll(path), "{}");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()),
                            std::filesystem::directory_iterator{}),
              1);
    // A folder standing where the file goes makes the write fail without harm.
    std::filesystem::create_directories(dir / "blocked" / "wifi_state.json");
    EXPECT_FALSE(writeStateFile(dir / "blocked" / "wifi_state.json", "{}"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvane::lan
