/*
 * Runs small Unix programs through runAndCapture and checks what comes back: the exit code, the
 * two output streams and the flag raised when standard output outgrows the byte limit passed as
 * second argument. A run counts as ok once the program has started, whatever its exit code; only a
 * program that cannot be started gives an error text. The tests therefore assert ok() before they
 * touch value(). The programs are named without a folder, so they must be on PATH.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/process.h"
#include "support/temporary_folder.h"

namespace orvane::platform {
namespace {

TEST(RunAndCapture, OutputErrorAndExitCodeAreKeptApart) {
    auto run = runAndCapture({"sh", "-c", "printf 'sortie\\n'; printf 'erreur' >&2; exit 7"}, 1024);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(run.value().exit_code, 7);
    EXPECT_EQ(run.value().standard_output, "sortie\n");
    EXPECT_EQ(run.value().standard_error, "erreur");
    EXPECT_FALSE(run.value().output_limit_reached);
}

TEST(RunAndCapture, ArgumentsReachTheProgramUnchangedWithoutAShell) {
    orvane::testing::TemporaryFolder folder;
    const auto marker = folder.path() / "injected";
    // A shell reading this text would run one of the touch commands and create the marker. The
    // quotes and the final line feed show that nothing is stripped either.
    const std::string tricky =
        "a b;touch " + marker.string() + " $(touch " + marker.string() + ") `x` \"q\" 'r' \n";
    // printf reuses its format for each argument, so "|" closes every one: the empty argument
    // gives "|" and "-n" gives "-n|", hence the "||-n|" after the tricky text.
    auto run = runAndCapture({"printf", "%s|", tricky, "", "-n"}, 4096);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(run.value().standard_output, tricky + "||-n|");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(RunAndCapture, TheProgramGetsNoInput) {
    // cat copies its input until the end of it. With an open input it could wait forever; ending
    // at once with nothing written shows the input is already at its end.
    auto run = runAndCapture({"cat"}, 1024);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(run.value().exit_code, 0);
    EXPECT_EQ(run.value().standard_output, "");
}

TEST(RunAndCapture, OutputPastTheLimitEndsTheProgram) {
    // yes never ends by itself, so this call returns only because the limit stops it. Its lines
    // are 11 bytes long and 9090 of them make 99990, so the cut falls inside a line.
    auto run = runAndCapture({"yes", "0123456789"}, 100000);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_TRUE(run.value().output_limit_reached);
    EXPECT_EQ(run.value().standard_output.size(), 100000U);
    EXPECT_NE(run.value().exit_code, 0);

    // Filling the limit exactly is not passing it: head writes its 100000 bytes, the flag stays
    // down and the program ends by itself with 0.
    auto exact = runAndCapture({"head", "-c", "100000", "/dev/zero"}, 100000);
    ASSERT_TRUE(exact.ok()) << exact.error();
    EXPECT_FALSE(exact.value().output_limit_reached);
    EXPECT_EQ(exact.value().exit_code, 0);
}

TEST(RunAndCapture, MissingProgramIsAFailureWithTheSystemText) {
    auto run = runAndCapture({"orvane-programme-absent"}, 1024);
    ASSERT_FALSE(run.ok());
    EXPECT_EQ(run.error(), "No such file or directory");
}

}  // namespace
}  // namespace orvane::platform
