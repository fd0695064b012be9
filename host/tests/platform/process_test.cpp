/*
 * Checks that a link reaches the desktop's opener as one untouched argument, and that a program
 * which cannot start is reported. A fake xdg-open placed first on PATH records its arguments in a
 * file. The opener runs detached, so the test polls for that file instead of waiting for the
 * process. PATH belongs to the whole process and is put back after each test.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temporary_folder.h"

namespace orvane::platform {
namespace {

using orvane::testing::readWholeFile;
using orvane::testing::TemporaryFolder;

// Puts a fake xdg-open first on PATH that writes the arguments it received, NUL-separated.
class FakeOpener : public ::testing::Test {
  protected:
    TemporaryFolder folder;
    // Must stay declared after the folder, because members are initialised in order and this one
    // reads the folder's path.
    std::filesystem::path record = folder.path() / "arguments";
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";

    void SetUp() override {
        const auto script = folder.path() / "xdg-open";
        // The script writes to a ".part" file and renames it at the end, so the record appears
        // only once it is complete. The unnamed stream is closed before the script runs, as Linux
        // refuses to execute a file still open for writing.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "out='" << record.string() << "'\n"
                              << "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$out.part\"\n"
                              << "mv \"$out.part\" \"$out\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        ::setenv("PATH", (folder.path().string() + ":" + saved_path).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", saved_path.c_str(), 1); }

    // Waits at most 500 times 10 ms, about 5 seconds, so an opener that never ran makes the
    // comparison fail instead of hanging the test.
    std::string waitForRecord() {
        for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return readWholeFile(record);
    }
};

TEST_F(FakeOpener, LinkReachesTheOpenerAsOneArgumentWithoutAShell) {
    const auto marker = folder.path() / "injected";
    const std::string link = "https://wa.me/1?text=a&b;touch " + marker.string() + " $(touch " +
                             marker.string() + ") `touch " + marker.string() + "`";
    ASSERT_TRUE(openWithDefaultProgram(link).ok());
    // A single zero byte at the very end means a single argument; a split link would hold more.
    // The count and character form is needed because the literal "\0" would make an empty string.
    EXPECT_EQ(waitForRecord(), link + std::string(1, '\0'));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(FakeOpener, MissingProgramIsReportedWithTheSystemText) {
    // Although nobody waits for a detached program, a failure to start it must still come back
    // from this call.
    auto started = startDetached({"orvane-programme-absent", "x"});
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error(), "No such file or directory");
}

}  // namespace
}  // namespace orvane::platform
