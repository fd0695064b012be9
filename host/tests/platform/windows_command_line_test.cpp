/*
 * Pins how arguments are written into one Windows command line. A shared table gives single
 * arguments with their written form; one test checks quoteWindowsArgument against it, another
 * checks how windowsCommandLine joins a program path and its arguments. On Windows a third test
 * has the system split the line again and expects the original list back.
 */
#include "platform/windows_command_line.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// CommandLineToArgvW lives in the shell's header.
#include <shellapi.h>

#include <memory>

#include "platform/windows_text.h"
#endif

namespace orvane::platform {
namespace {

struct QuotingCase {
    std::string argument;
    std::string written;
};

// How single arguments are written; "&", "^" and "%" need nothing: no shell reads the line.
const std::vector<QuotingCase> kQuotingCases = {
    {"simple", "simple"},
    {"", "\"\""},
    {"deux mots", "\"deux mots\""},
    {"tab\there", "\"tab\there\""},
    {"c\"d", "\"c\\\"d\""},
    {"e&f", "e&f"},
    {"a^b", "a^b"},
    {"%PATH%", "%PATH%"},
    {"C:\\dossier\\", "C:\\dossier\\"},
    {"C:\\mon dossier\\", "\"C:\\mon dossier\\\\\""},
    {"C:\\mon dossier\\\\", "\"C:\\mon dossier\\\\\\\\\""},
    {"a\\\"b", "\"a\\\\\\\"b\""},
    {"a\\b c", "\"a\\b c\""},
    {"\\\\serveur\\partage", "\\\\serveur\\partage"},
};

TEST(WindowsCommandLine, QuotesEachArgumentByTheRules) {
    for (const auto& c : kQuotingCases) {
        EXPECT_EQ(quoteWindowsArgument(c.argument), c.written) << c.argument;
    }
}

TEST(WindowsCommandLine, ProgramPathIsQuotedWholeAndArgumentsFollow) {
    EXPECT_EQ(windowsCommandLine({"C:\\Program Files\\Edge\\msedge.exe", "--app=http://x/?a=1&b=2",
                                  "--user-data-dir=C:\\Users\\Aimé\\Donnees\\"}),
              "\"C:\\Program Files\\Edge\\msedge.exe\" --app=http://x/?a=1&b=2 "
              "--user-data-dir=C:\\Users\\Aimé\\Donnees\\");
    // The program is quoted even without a blank in it, unlike the arguments that follow.
    EXPECT_EQ(windowsCommandLine({"prog.exe"}), "\"prog.exe\"");
}

#ifdef _WIN32
// What the system reads back from a command line.
std::vector<std::string> systemReading(const std::string& line) {
    int count = 0;
    const std::wstring wide = wideFromUtf8(line);
    // The list comes as one block from the system that must be released with LocalFree, hence the
    // deleter.
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> list(CommandLineToArgvW(wide.c_str(), &count),
                                                       &LocalFree);
    std::vector<std::string> arguments;
    if (!list) return arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(utf8FromWide(list.get()[i]));
    return arguments;
}

TEST(WindowsCommandLine, RoundTripsThroughCommandLineToArgvW) {
    // The program path comes first because the system reads the first word by simpler rules; the
    // table's cases must be read as ordinary arguments.
    std::vector<std::string> arguments = {"C:\\Program Files (x86)\\Microsoft\\Edge\\msedge.exe"};
    for (const auto& c : kQuotingCases) arguments.push_back(c.argument);
    arguments.insert(arguments.end(),
                     {"--app=http://127.0.0.1:47810/__orvane__/lancement?code=ab&x=^%25",
                      "--user-data-dir=C:\\Users\\Aimé Ngoma\\AppData\\Local\\ORVANE\\webview",
                      "\"", "\\", "\\\\", "\" \"", "a\"\"b", "fin\\"});
    EXPECT_EQ(systemReading(windowsCommandLine(arguments)), arguments);
}
#endif

}  // namespace
}  // namespace orvane::platform
