/*
 * Checks on a real POSIX file system that replacing or appending to a file gives the exact
 * content, owner-only permissions and no stray file beside it. Each test works in its own folder
 * under the system's temporary one and removes it as its last step. Symbolic links and a folder
 * are put in the way on purpose, and the files around them must come out unchanged.
 */
#include "platform/durable_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace orvane::platform {
namespace {

// The process number keeps parallel runs apart. Leftovers of an earlier run with the same number
// are deleted first, since the tests count directory entries.
std::filesystem::path freshDirectory(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("orvane-durable-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Gives an empty text for a missing file as well as for an empty one, so compare with a content
// that is not empty.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The mask keeps the nine permission bits and drops the file type. If stat fails, the zeroed
// structure gives 0, which cannot pass for 0600.
unsigned permissions(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(DurableFile, ReplacesTheOldFileWhole) {
    const auto dir = freshDirectory("replace");
    const auto path = dir / "a" / "b" / "wifi_state.json";
    // The folders a and b do not exist yet, so the call has to create them. The long first content
    // would show behind "{}" if the second write reused the file without cutting it.
    ASSERT_TRUE(replaceFileDurably(path, std::string(10000, 'x')));
    ASSERT_TRUE(replaceFileDurably(path, "{}"));
    EXPECT_EQ(readAll(path), "{}");
    EXPECT_EQ(permissions(path), 0600U);
    // A single entry means that no temporary file was left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()),
                            std::filesystem::directory_iterator{}),
              1);
    // A folder standing where the file goes makes the write fail without harm.
    std::filesystem::create_directories(dir / "blocked" / "wifi_state.json");
    EXPECT_FALSE(replaceFileDurably(dir / "blocked" / "wifi_state.json", "{}"));
    // The one entry is the folder in the way; the failed write must have cleaned up after itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "blocked"),
                            std::filesystem::directory_iterator{}),
              1);
    std::filesystem::remove_all(dir);
}

TEST(DurableFile, NothingPlantedBesideTheFileIsWrittenThrough) {
    const auto dir = freshDirectory("planted");
    std::ofstream(dir / "victime") << "intact";
    // The link sits at an easily guessed temporary name: a write that opened this name and
    // followed it would overwrite "victime".
    std::filesystem::create_symlink(dir / "victime", dir / "etat.json.tmp");
    ::umask(0);
    // With the mask cleared just above, the 0600 checked below can only come from the call itself.
    ASSERT_TRUE(replaceFileDurably(dir / "etat.json", "{\"revision\":1}"));
    ::umask(022);
    EXPECT_EQ(readAll(dir / "victime"), "intact");
    // symlink_status does not follow links, so a link left at the target would not count as a
    // regular file.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / "etat.json")));
    EXPECT_EQ(permissions(dir / "etat.json"), 0600U);
    std::filesystem::remove_all(dir);
}

TEST(DurableFile, AppendsOwnerOnlyAndRefusesALinkInPlace) {
    const auto dir = freshDirectory("append");
    ASSERT_TRUE(appendDurably(dir / "log", "a\n"));
    ASSERT_TRUE(appendDurably(dir / "log", "b\n"));
    EXPECT_EQ(readAll(dir / "log"), "a\nb\n");
    EXPECT_EQ(permissions(dir / "log"), 0600U);
    std::ofstream(dir / "victime") << "intact";
    std::filesystem::create_symlink(dir / "victime", dir / "lien");
    // The link leads to a writable file, so a plain open for appending would succeed and add to
    // "victime".
    EXPECT_FALSE(appendDurably(dir / "lien", "x\n"));
    EXPECT_EQ(readAll(dir / "victime"), "intact");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvane::platform
