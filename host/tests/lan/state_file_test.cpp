/*
 * Checks how the shared state is written to disk and read back. The state file holds the revision,
 * the sessions and the pending mutations, while applied operations go one per line into a log
 * beside it. Most tests call the text functions on strings in memory; the last two go through
 * StateStore and real folders. Loading must cope with cut or foreign content, must not lower the
 * revision, and must not replace pending mutations already in memory.
 */
#include "lan/state_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "api_fixture.h"
#include "support/raw_socket.h"

namespace orvane::lan {
namespace {

using testing::kStart;

// Clears what an earlier run may have left, since the tests below count files and log lines. The
// name must differ between tests of one process, as only the process id is added. The caller
// removes the folder.
std::filesystem::path freshDirectory(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("orvane-lan-" + name + "-" + std::to_string(orvane::testing::currentProcessId()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The map is captured by value, so the lookup stays usable after the argument is gone. A name that
// is not listed counts as unset, which keeps the real environment out of the test.
platform::EnvironmentLookup environmentOf(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

// Binary mode keeps line ends as they are on disk, so the text can be compared byte by byte.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StateFile, ContentIsCompactAndOrdered) {
    SharedState state;
    // This operation must not show up in the state file below: applied operations belong to the
    // log.
    state.applied_op_uuids.add({"b", kStart, 3}, kStart);
    state.revision = 9;
    state.sessions = Json::array({{{"token", "t"}, {"revoquee", true}}});
    EXPECT_EQ(
        stateFileContent(state),
        R"({"revision":9,"sessions":[{"token":"t","revoquee":true}],"pending_mutations":[]})");
    // Each log line ends with its own newline, which lets a reader tell a whole line from one cut
    // while being written.
    EXPECT_EQ(operationLogLine({"op-1", kStart, 12}),
              "{\"op_uuid\":\"op-1\",\"applique_le_ms\":" + std::to_string(kStart) +
                  ",\"revision\":12}\n");
}

TEST(StateFile, PathFollowsTheEnvironment) {
    SharedState state;
    state.identifiant_paquet = "com.orvane.sanctora";
    // LOCALAPPDATA wins over HOME on each platform, which lets the tests steer the path with one
    // variable.
    EXPECT_EQ(stateFilePath(state, environmentOf({{"LOCALAPPDATA", "/l"}, {"HOME", "/h"}})),
              std::filesystem::path("/l/ORVANE/com.orvane.sanctora/wifi_state.json"));
#ifdef _WIN32
    // Only LOCALAPPDATA names the folder on Windows.
    EXPECT_FALSE(stateFilePath(state, environmentOf({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}})));
    EXPECT_FALSE(stateFilePath(state, environmentOf({{"USERPROFILE", "C:\\Users\\a"}})));
#else
    EXPECT_EQ(stateFilePath(state, environmentOf({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}})),
              std::filesystem::path("/x/ORVANE/com.orvane.sanctora/wifi_state.json"));
    EXPECT_EQ(stateFilePath(state, environmentOf({{"HOME", "/h"}})),
              std::filesystem::path("/h/.local/share/ORVANE/com.orvane.sanctora/wifi_state.json"));
#endif
    // With none of the known variables set there is no path at all, rather than a guess in a
    // temporary folder.
    EXPECT_FALSE(stateFilePath(state, environmentOf({{"TMPDIR", "/t"}})));

    // A package name made only of dots cannot serve as a folder name, so the default
    // com.orvane.app takes its place.
    state.identifiant_paquet = "...";
    EXPECT_EQ(stateFilePath(state, environmentOf({{"LOCALAPPDATA", "/l"}})),
              std::filesystem::path("/l/ORVANE/com.orvane.app/wifi_state.json"));
}

TEST(StateFile, LoadKeepsOnlyLiveSessionsAndRaisesTheRevision) {
    SharedState state;
    state.revision = 5;
    state.sessions = Json::array({{{"token", "memoire"}}});
    // Both this entry and the session above exist only in memory and are replaced by what the file
    // holds.
    state.applied_op_uuids.add({"ancien", kStart, 1}, kStart);
    // A file of the older form also held the applied operations.
    const Json file = {
        {"applied_op_uuids", Json::array({"a", 3, "b"})},
        {"revision", 12},
        {"sessions",
         Json::array(
             {{{"token", "vivante"}, {"expire_le_ms", kStart + 1}, {"derniere_activite_ms", 0}},
              {{"token", "revoquee"}, {"expire_le_ms", kStart + 1}, {"revoquee", true}},
              {{"token", "finie"}, {"expire_le_ms", kStart}},
              {{"token", "sans-fin"}}})}};
    // At kStart the first session has 1 ms left and is kept, although its last activity is 0. The
    // others go: one is revoked, one ends exactly now, and one names no end.
    EXPECT_TRUE(loadStateFileContent(state, file.dump(), kStart));
    ASSERT_EQ(state.sessions.size(), 1U);
    EXPECT_EQ(state.sessions[0]["token"], "vivante");
    // The number 3 in the list is not an identifier and is skipped without losing "a" and "b".
    EXPECT_EQ(state.applied_op_uuids.size(), 2U);
    EXPECT_TRUE(state.applied_op_uuids.contains("a"));
    EXPECT_TRUE(state.applied_op_uuids.contains("b"));
    EXPECT_FALSE(state.applied_op_uuids.contains("ancien"));
    // The revision becomes the larger of the two: 5 in memory and 12 in the file give 12, while 40
    // below stays 40. Going back would let a phone take an old revision for the current one.
    EXPECT_EQ(state.revision, 12U);

    state.revision = 40;
    loadStateFileContent(state, file.dump(), kStart);
    EXPECT_EQ(state.revision, 40U);
}

// Has the shape in which mutations wait in the queue, limited to the fields the loader needs.
Json pendingUpsert(const std::string& op, const std::string& id, const std::string& nom) {
    return {{"op_uuid", op},
            {"type", "upsert"},
            {"table", "fideles_eglise"},
            {"record", {{"id", id}, {"nom", nom}}},
            {"utilisateur", "marie"}};
}

TEST(StateFile, PendingMutationsComeBackOnTopOfTheTables) {
    SharedState state;
    state.tables = {{"fideles_eglise", Json::array({{{"id", "f-1"}, {"nom", "Yao"}},
                                                    {{"id", "f-2"}, {"nom", "Awa"}}})}};
    // A stored text of the table as it was before loading. If it survived, answers would go on
    // showing the old records.
    state.tableTexts["fideles_eglise"] = std::make_shared<const std::string>("ancien texte");
    const Json deletion = {{"op_uuid", "op-3"},
                           {"type", "delete"},
                           {"table", "fideles_eglise"},
                           {"id", "f-2"},
                           {"utilisateur", "marie"}};
    const Json file = {
        {"revision", 7},
        {"sessions", Json::array()},
        {"pending_mutations",
         Json::array({pendingUpsert("op-1", "f-1", "Yao Kouamé"),
                      pendingUpsert("op-2", "f-9", "Ama"),
                      deletion,
                      // Not a change of a module table, or not a change at all: left out.
                      {{"op_uuid", "op-4"},
                       {"type", "upsert"},
                       {"table", "comptes"},
                       {"record", {{"id", "c-1"}}}},
                      {{"op_uuid", "op-5"}, {"type", "delete"}, {"table", "fideles_eglise"}},
                      {{"type", "upsert"}, {"table", "fideles_eglise"}, {"record", {{"id", "x"}}}},
                      "texte"})}};
    // Loading restores the queue and also replays it on the tables: op-1 renames f-1, op-2 adds
    // f-9, and op-3 removes f-2.
    loadStateFileContent(state, file.dump(), kStart);
    // Seven entries were in the file. The four left out name an account table, lack the id to
    // delete, lack op_uuid, or are plain text.
    ASSERT_EQ(state.pending_mutations.size(), 3U);
    EXPECT_EQ(state.pending_mutations[2], deletion);
    EXPECT_EQ(state.tables["fideles_eglise"], Json::array({{{"id", "f-1"}, {"nom", "Yao Kouamé"}},
                                                           {{"id", "f-9"}, {"nom", "Ama"}}}));
    // Snapshot answers are written again from the new tables.
    EXPECT_TRUE(state.tableTexts.empty());
}

// A queue in memory is at least as recent as the file, so loading does not mix the two or swap one
// for the other.
TEST(StateFile, PendingMutationsInMemoryAreNotReplaced) {
    SharedState state;
    state.pending_mutations = Json::array({pendingUpsert("op-memoire", "f-1", "Yao")});
    const Json file = {
        {"pending_mutations", Json::array({pendingUpsert("op-fichier", "f-2", "Awa")})}};
    loadStateFileContent(state, file.dump(), kStart);
    ASSERT_EQ(state.pending_mutations.size(), 1U);
    EXPECT_EQ(state.pending_mutations[0]["op_uuid"], "op-memoire");
}

TEST(StateFile, UnreadableContentChangesNothing) {
    SharedState state;
    state.revision = 3;
    state.applied_op_uuids.add({"x", kStart, 1}, kStart);
    // Covers text that does not parse, an array instead of an object, and an object whose fields
    // have the wrong types. A negative revision must not turn into a huge unsigned one.
    for (const char* content : {"", "{", "[]", "{\"revision\":-4,\"sessions\":{}}"}) {
        loadStateFileContent(state, content, kStart);
        EXPECT_EQ(state.revision, 3U) << content;
        EXPECT_EQ(state.applied_op_uuids.size(), 1U) << content;
    }
}

TEST(StateFile, LogLinesCutOrBrokenAreSkipped) {
    SharedState state;
    // Two good lines surround one that is no JSON and one without time and revision, and the last
    // is cut in mid-word, as after a stop during a write.
    const std::string content = operationLogLine({"op-1", kStart, 4}) + "pas du json\n" +
                                "{\"op_uuid\":\"op-2\"}\n" + operationLogLine({"op-3", kStart, 9}) +
                                "{\"op_uuid\":\"op-4\",\"applique_le_ms\":1,\"revi";
    // The result agrees with the four lines that end in a newline, although only two of them yield
    // an operation.
    EXPECT_EQ(loadOperationLogContent(state, content, kStart), 4U);
    EXPECT_EQ(state.applied_op_uuids.size(), 2U);
    EXPECT_TRUE(state.applied_op_uuids.contains("op-1"));
    EXPECT_TRUE(state.applied_op_uuids.contains("op-3"));
    EXPECT_EQ(state.revision, 9U);
}

TEST(StateFile, RoundTripThroughTheDisk) {
    const auto dir = freshDirectory("state");
    const auto environment = environmentOf({{"LOCALAPPDATA", dir.string()}});
    StateStore store(environment);
    SharedState saved;
    saved.identifiant_paquet = "com.orvane.sanctora";
    saved.revision = 21;
    saved.sessions =
        Json::array({{{"token", "t1"}, {"expire_le_ms", kStart + 10}, {"revoquee", false}}});
    // The state is saved once, at revision 21, and the two operations after it go to the log
    // alone. The files therefore disagree on purpose: 21 in one, 22 and 23 in the other.
    store.save(saved);
    for (const char* op : {"op-1", "op-2"}) {
        saved.revision += 1;
        saved.applied_op_uuids.add({op, kStart, saved.revision}, kStart);
        store.recordOperation(saved, saved.applied_op_uuids.entries().back());
    }
    const auto folder = dir / "ORVANE" / "com.orvane.sanctora";
    EXPECT_EQ(readAll(folder / "wifi_state.json"),
              R"({"revision":21,"sessions":[{"token":"t1","expire_le_ms":)" +
                  std::to_string(kStart + 10) + R"(,"revoquee":false}],"pending_mutations":[]})");
    EXPECT_EQ(readAll(folder / "wifi_operations.jsonl"),
              operationLogLine({"op-1", kStart, 22}) + operationLogLine({"op-2", kStart, 23}));
    // Exactly the state file and the log may remain, so a temporary file left by saving would fail
    // here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator{}),
              2);

    SharedState loaded;
    loaded.identifiant_paquet = "com.orvane.sanctora";
    loaded.applied_op_uuids.add({"oublie", kStart, 1}, kStart);
    // A new store has no memory of the first one, so what it loads can come only from the disk.
    // The entry added just before is dropped in favour of the log.
    StateStore(environment).load(loaded, kStart);
    // The revision of the last mutation comes back from the log.
    EXPECT_EQ(loaded.revision, 23U);
    EXPECT_EQ(loaded.applied_op_uuids.size(), 2U);
    EXPECT_TRUE(loaded.applied_op_uuids.contains("op-2"));
    EXPECT_EQ(loaded.sessions, saved.sessions);
    std::filesystem::remove_all(dir);
}

TEST(StateFile, LogIsRewrittenOnceTwiceAsLongAsWhatIsKept) {
    const auto dir = freshDirectory("log");
    StateStore store(environmentOf({{"LOCALAPPDATA", dir.string()}}));
    SharedState state;
    // Small limits make the set forget quickly: of 3000 operations it keeps the last 10.
    state.applied_op_uuids = AppliedOperations({.keepMs = 1000, .keepCount = 10, .hardLimit = 10});
    const auto log = dir / "ORVANE" / "com.orvane.app" / "wifi_operations.jsonl";
    std::size_t longest = 0;
    for (int i = 0; i < 3000; ++i) {
        state.revision += 1;
        state.applied_op_uuids.add({"op-" + std::to_string(i), kStart, state.revision}, kStart);
        store.recordOperation(state, state.applied_op_uuids.entries().back());
        const std::string content = readAll(log);
        longest = std::max<std::size_t>(longest, std::count(content.begin(), content.end(), '\n'));
    }
    // The log may grow to twice the 10 kept plus a margin of 1024, and one more line before it is
    // rewritten: 1045 in all. Without rewriting, the loop would reach 3000.
    EXPECT_LE(longest, 2U * 10 + 1024 + 1);
    SharedState loaded;
    // The set loading this has its default limits, so the last ten operations, 2990 to 2999, must
    // really be in the file.
    loadOperationLogContent(loaded, readAll(log), kStart);
    EXPECT_TRUE(loaded.applied_op_uuids.contains("op-2999"));
    EXPECT_TRUE(loaded.applied_op_uuids.contains("op-2990"));
    EXPECT_EQ(loaded.revision, 3000U);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvane::lan
