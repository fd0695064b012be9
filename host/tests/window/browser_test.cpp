/*
 * Checks how the program picks a Chromium-family browser and builds the command line that opens it
 * as an application window. The command tests start from one sample launch, whose arguments are
 * compared literally and, on Windows, also passed through the system's own parser. The finder
 * tests replace the machine with an in-memory fake whose lookups stay live. A test can therefore
 * take the sources once, add files or registrations step by step, and watch the chosen browser
 * change.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/path_text.h"
#include "platform/windows_command_line.h"
#include "window/browser_command.h"
#include "window/browser_finder.h"

#ifdef _WIN32
#include <windows.h>
// CommandLineToArgvW lives in the shell's header.
#include <shellapi.h>

#include <memory>

#include "platform/windows_text.h"
#endif

namespace orvane::window {
namespace {

using platform::pathFromUtf8;

// The address deliberately contains "^", "%" and a double quote, characters that a shell or an
// argument parser may treat specially, so a quoting mistake shows up even with a plain profile
// path. Only the profile varies between callers.
BrowserLaunch edgeLaunch(const std::string& profile) {
    return {
        .program =
            pathFromUtf8("C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe"),
        .address = "http://127.0.0.1:47810/__orvane__/lancement?code=0a1b&x=^%25\"",
        .profile = pathFromUtf8(profile),
        .width = 1200,
        .height = 800,
    };
}

TEST(BrowserCommand, ApplicationWindowWithItsOwnProfileAndSize) {
    const auto arguments = browserArguments(
        edgeLaunch("C:\\Users\\Aimé\\AppData\\Local\\ORVANE\\com.orvane.sanctora\\webview"));
    // The comparison covers order as well as content, so adding, dropping or moving a switch fails
    // here. Arguments are still unquoted at this stage: the address keeps its bare double quote,
    // and quoting belongs to windowsCommandLine.
    EXPECT_EQ(arguments,
              (std::vector<std::string>{
                  platform::utf8FromPath(edgeLaunch("").program),
                  "--app=http://127.0.0.1:47810/__orvane__/lancement?code=0a1b&x=^%25\"",
                  "--user-data-dir=" +
                      platform::utf8FromPath(pathFromUtf8(
                          "C:\\Users\\Aimé\\AppData\\Local\\ORVANE\\com.orvane.sanctora\\webview")),
                  "--no-first-run",
                  "--no-default-browser-check",
                  "--window-size=1200,800",
              }));
}

#ifdef _WIN32
// The Edge command line as Windows reads it back: every argument whole, whatever a user's
// folder name holds (blanks, quotes, "&", "^", "%", a trailing backslash).
TEST(BrowserCommand, CommandLineRoundTripsThroughTheSystem) {
    // Each profile targets a quoting hazard. In a quoted argument, a backslash just before the
    // closing quote would escape that quote, so "webview\" must have its last backslash doubled or
    // the next switch would be swallowed into it. "%USERNAME%" must come back as literal text, not
    // as an expanded variable.
    for (const std::string profile :
         {"C:\\Users\\Aimé Ngoma\\AppData\\Local\\ORVANE\\com.orvane.sanctora\\webview",
          "C:\\Users\\R&D ^%USERNAME%\\webview\\", "C:\\Users\\a \"b\"\\webview\\\\",
          "D:\\Données\\"}) {
        const auto arguments = browserArguments(edgeLaunch(profile));
        const std::wstring line = platform::wideFromUtf8(platform::windowsCommandLine(arguments));
        int count = 0;
        // The system returns the pointer array and its strings as one block, which must be
        // released with LocalFree, hence the custom deleter.
        std::unique_ptr<LPWSTR, decltype(&LocalFree)> list(CommandLineToArgvW(line.c_str(), &count),
                                                           &LocalFree);
        // A failed parse gives a null list, which the loop below would dereference, so the test
        // has to stop here.
        ASSERT_TRUE(list);
        std::vector<std::string> read;
        for (int i = 0; i < count; ++i) read.push_back(platform::utf8FromWide(list.get()[i]));
        EXPECT_EQ(read, arguments) << profile;
    }
}
#endif

// Stands in for the environment, the registrations, PATH and the disk. An entry in registered or
// on_path does not imply that the file exists: files decides that separately, which lets a test
// describe a stale registration.
struct FakeSystem {
    std::map<std::string, std::string> variables;
    std::map<std::string, std::string> registered;
    std::map<std::string, std::string> on_path;
    std::set<std::string> files;

    // The lambdas capture this rather than copies of the maps. The FakeSystem must therefore
    // outlive the sources it hands out, and changes made to it afterwards are seen by sources
    // already taken.
    BrowserSources sources(BrowserRules rules) const {
        return {
            .rules = rules,
            .environment = [this](const std::string& name) -> std::optional<std::string> {
                const auto found = variables.find(name);
                if (found == variables.end()) return std::nullopt;
                return found->second;
            },
            .registered = [this](const std::string& name) -> std::optional<std::filesystem::path> {
                const auto found = registered.find(name);
                if (found == registered.end()) return std::nullopt;
                return pathFromUtf8(found->second);
            },
            .onPath = [this](const std::string& name) -> std::optional<std::filesystem::path> {
                const auto found = on_path.find(name);
                if (found == on_path.end()) return std::nullopt;
                return pathFromUtf8(found->second);
            },
            .isFile =
                [this](const std::filesystem::path& path) {
                    // Existence is an exact match on the UTF-8 text of the path, with no
                    // normalising of case or separators. An entry in files must be spelled just as
                    // the finder builds it.
                    return files.contains(platform::utf8FromPath(path));
                },
        };
    }
};

// Turns an empty result into the word "aucun", so that expectations compare plain strings and a
// failure prints the path that was chosen.
std::string found(const BrowserSources& sources) {
    const auto browser = findBrowser(sources);
    return browser ? platform::utf8FromPath(*browser) : "aucun";
}

// make_preferred turns "/" into "\" on Windows and changes nothing on Linux. On Linux, "C:\PF"
// therefore gives "C:\PF/Microsoft/Edge/Application/msedge.exe", and the Windows rules can be
// tested on either system.
std::string edgeUnder(const std::string& base) {
    return platform::utf8FromPath(
        (pathFromUtf8(base) / "Microsoft/Edge/Application/msedge.exe").make_preferred());
}

TEST(BrowserFinder, WindowsPrefersEdgeRegisteredThenInItsStandardFolders) {
    FakeSystem system;
    system.variables = {{"ProgramFiles(x86)", "C:\\PF86"},
                        {"ProgramFiles", "C:\\PF"},
                        {"LOCALAPPDATA", "C:\\U\\Local"}};
    system.on_path = {{"chromium", "/usr/bin/chromium"}};
    system.files = {"/usr/bin/chromium"};
    const auto sources = system.sources(BrowserRules::Windows);
    EXPECT_EQ(found(sources), "aucun");  // PATH is never searched on Windows

    const std::string chrome = platform::utf8FromPath(
        (pathFromUtf8("C:\\PF") / "Google/Chrome/Application/chrome.exe").make_preferred());
    system.files.insert(chrome);
    EXPECT_EQ(found(sources), chrome);  // Chrome when there is no Edge
    // Candidates are added from the weakest to the strongest and earlier ones stay in place. Each
    // new answer thus proves precedence: LOCALAPPDATA Edge beats Chrome, then ProgramFiles beats
    // LOCALAPPDATA, then ProgramFiles(x86) beats both.
    system.files.insert(edgeUnder("C:\\U\\Local"));
    EXPECT_EQ(found(sources), edgeUnder("C:\\U\\Local"));
    system.files.insert(edgeUnder("C:\\PF"));
    EXPECT_EQ(found(sources), edgeUnder("C:\\PF"));
    system.files.insert(edgeUnder("C:\\PF86"));
    EXPECT_EQ(found(sources), edgeUnder("C:\\PF86"));
    // The registration wins, when what it names exists.
    system.registered = {{"msedge.exe", "E:\\Edge\\msedge.exe"}};
    // The registered path is not in files yet, so the search falls back to the standard folders
    // instead of returning a browser that cannot be started.
    EXPECT_EQ(found(sources), edgeUnder("C:\\PF86"));
    system.files.insert("E:\\Edge\\msedge.exe");
    EXPECT_EQ(found(sources), "E:\\Edge\\msedge.exe");
}

TEST(BrowserFinder, LinuxLooksOnPathForEdgeChromeThenChromium) {
    FakeSystem system;
    system.on_path = {{"chromium", "/usr/bin/chromium"},
                      {"google-chrome", "/opt/google/chrome/google-chrome"}};
    system.files = {"/usr/bin/chromium"};
    const auto sources = system.sources(BrowserRules::Linux);
    // google-chrome is on the fake PATH but its file is missing, so it is skipped and the
    // lower-ranked chromium is taken.
    EXPECT_EQ(found(sources), "/usr/bin/chromium");
    system.files.insert("/opt/google/chrome/google-chrome");
    EXPECT_EQ(found(sources), "/opt/google/chrome/google-chrome");
    system.registered = {{"msedge.exe", "/ailleurs/msedge.exe"}};
    system.files.insert("/ailleurs/msedge.exe");
    EXPECT_EQ(found(sources), "/opt/google/chrome/google-chrome");  // no registry on Linux
}

}  // namespace
}  // namespace orvane::window
