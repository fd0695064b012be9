/*
 * Checks on Windows that a durable write either puts the whole new content in place or leaves the
 * old file as it was, without a stray temporary in the folder. Failures are provoked by an open
 * handle and by a folder bearing the target's name. The content is read back for each file
 * written, and entries are counted where a leftover could remain.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>

#include "platform/durable_file.h"
#include "support/temporary_folder.h"

namespace orvane::platform {
namespace {

using orvane::testing::readWholeFile;
using orvane::testing::TemporaryFolder;

// Counts direct entries, folders included, without going down into them.
std::size_t entriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator{}));
}

TEST(DurableFileWindows, ReplacesTheOldFileWholeAndLeavesNothingBeside) {
    TemporaryFolder folder;
    // The accents are written as escapes in a wide literal, so the name does not depend on how the
    // compiler reads the source. Neither parent folder exists before the first write.
    const auto path = folder.path() / L"a" / L"\u00e9t\u00e9" / L"wifi_state.json";
    ASSERT_TRUE(replaceFileDurably(path, std::string(100000, 'x')));
    ASSERT_TRUE(replaceFileDurably(path, "{}"));
    EXPECT_EQ(readWholeFile(path), "{}");
    EXPECT_EQ(entriesIn(path.parent_path()), 1u);
}

TEST(DurableFileWindows, AFailedReplaceKeepsTheOldFileAndRemovesItsTemporary) {
    TemporaryFolder folder;
    const auto path = folder.path() / L"etat.json";
    ASSERT_TRUE(replaceFileDurably(path, "ancien"));
    // Another program holds the file open without letting it be replaced.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // The handle shares reading only, neither writing nor deletion, so Windows refuses to replace
    // the file while it is open. CreateFileW reports failure with this value and not with a null
    // handle.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(replaceFileDurably(path, "nouveau"));
    CloseHandle(held);
    EXPECT_EQ(readWholeFile(path), "ancien");
    // Only the old file remains: the temporary must go on the failure path too.
    EXPECT_EQ(entriesIn(folder.path()), 1u);
    // Once released, the replace goes through.
    EXPECT_TRUE(replaceFileDurably(path, "nouveau"));
    EXPECT_EQ(readWholeFile(path), "nouveau");
}

TEST(DurableFileWindows, AFolderInTheWayFailsWithoutHarm) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / L"bloque" / L"wifi_state.json");
    // A file cannot take the place of a folder, so the call must report failure and leave that
    // folder as the only entry.
    EXPECT_FALSE(replaceFileDurably(folder.path() / L"bloque" / L"wifi_state.json", "{}"));
    EXPECT_EQ(entriesIn(folder.path() / L"bloque"), 1u);
}

TEST(DurableFileWindows, AppendsInOrder) {
    TemporaryFolder folder;
    const auto path = folder.path() / L"journal" / L"log";
    // The first append creates both the folder and the file; the second must add after the
    // existing text.
    ASSERT_TRUE(appendDurably(path, "a\n"));
    ASSERT_TRUE(appendDurably(path, "b\n"));
    EXPECT_EQ(readWholeFile(path), "a\nb\n");
}

}  // namespace
}  // namespace orvane::platform
