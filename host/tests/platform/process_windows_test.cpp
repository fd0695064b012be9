/*
 * Starts real programs through the Windows process functions and checks arguments, captured
 * output, exit codes and program lookup. Most tests run the echo program, which prints the
 * arguments it received as JSON and obeys a few options to write errors, produce bulk output or
 * choose its exit code. Comparing that list with the one sent tests the quoting, since Windows
 * passes a program one command line and not a list.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <nlohmann/json.hpp>

#include "platform/path_text.h"
#include "platform/process.h"
#include "platform/windows_process.h"

namespace orvane::platform {
namespace {

// The echo program sits beside this test program.
std::string echoProgram() {
    std::wstring self(MAX_PATH, L'\0');
    // The call returns the length without the closing zero, so the resize cuts the buffer down to
    // the path itself.
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    return utf8FromPath(std::filesystem::path(self).parent_path() / ORVANE_ARGUMENT_ECHO);
}

TEST(WindowsProcess, ArgumentsArriveUnchangedThroughCreateProcess) {
    const std::vector<std::string> given = {
        "deux mots",
        "c\"d",
        "e&f",
        "a^b",
        "%PATH%",
        "",
        "fin\\",
        "C:\\a b\\",
        "C:\\a b\\\\",
        "\"",
        "\\\"",
        "Aimé Ngoma",
        "wa.me/242?text=a&b|c<d>e",
        "tab\there",
    };
    std::vector<std::string> arguments = {echoProgram()};
    arguments.insert(arguments.end(), given.begin(), given.end());
    auto run = runAndCapture(arguments, 1 << 20);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(run.value().exit_code, 0);
    // The last argument turns exceptions off: bad JSON gives a discarded value, which fails the
    // array check and prints the raw output.
    const auto echoed = nlohmann::json::parse(run.value().standard_output, nullptr, false);
    ASSERT_TRUE(echoed.is_array()) << run.value().standard_output;
    EXPECT_EQ(echoed.get<std::vector<std::string>>(), given);
}

TEST(WindowsProcess, CapturesErrorsAndExitCode) {
    // The echo program also prints its argument list on standard output, so the exact match on the
    // error text shows that the streams do not mix.
    auto run = runAndCapture({echoProgram(), "--erreur", "échec", "--code", "7"}, 1 << 20);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_EQ(run.value().exit_code, 7);
    EXPECT_EQ(run.value().standard_error, "échec");
    EXPECT_FALSE(run.value().output_limit_reached);
}

TEST(WindowsProcess, OutputPastTheLimitEndsTheProgramAndIsCut) {
    // The program writes its argument list and then 300000 bytes, far past the limit; exactly 1000
    // bytes must be kept.
    auto run = runAndCapture({echoProgram(), "--octets", "300000"}, 1000);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_TRUE(run.value().output_limit_reached);
    EXPECT_EQ(run.value().standard_output.size(), 1000u);
}

TEST(WindowsProcess, MissingProgramIsReportedWithTheSystemText) {
    auto run = runAndCapture({"orvane-programme-absent.exe"}, 100);
    ASSERT_FALSE(run.ok());
    // The system's text follows the language of the machine, so only its presence is checked.
    EXPECT_FALSE(run.error().empty());
    auto started = startDetached({"C:\\nulle-part\\absent.exe"});
    ASSERT_FALSE(started.ok());
    EXPECT_FALSE(started.error().empty());
}

TEST(WindowsProcess, BareNamesAreFoundInTheSystemFolderNotTheCurrentOne) {
    const auto cmd = findProgram("cmd.exe");
    ASSERT_TRUE(cmd.has_value());
    EXPECT_TRUE(cmd->is_absolute());
    EXPECT_EQ(cmd->filename(), L"cmd.exe");
    // A program of that name in the current folder is not taken.
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    const auto planted = std::filesystem::path(current) / L"orvane-plante.exe";
    // The planted file is a real executable, so it can only be passed over because of where it
    // lies.
    std::filesystem::copy_file(echoProgram(), planted,
                               std::filesystem::copy_options::overwrite_existing);
    // EXPECT and not ASSERT, so that the planted file is removed even when this check fails.
    EXPECT_FALSE(findProgram("orvane-plante.exe").has_value());
    std::filesystem::remove(planted);
}

TEST(WindowsProcess, WatchedProgramIsFollowedToItsEnd) {
    auto started = startWatched({echoProgram(), "--code", "0"});
    ASSERT_TRUE(started.ok()) << started.error();
    EXPECT_NE(started.value()->processId(), 0u);
    started.value()->waitForExit();
    // The process may be gone altogether by now, in which case no handle is obtained and there is
    // nothing left to check. SYNCHRONIZE is the right that waiting on the handle requires.
    const HANDLE process =
        OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(started.value()->processId()));
    if (process != nullptr) {
        // A wait of zero milliseconds only asks for the state: it is signalled if the process has
        // ended, and times out if waitForExit returned too early.
        EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_OBJECT_0);
        CloseHandle(process);
    }
}

}  // namespace
}  // namespace orvane::platform
