/*
 * Checks folder choice on Windows, where a known-folder lookup is consulted before the
 * environment, and checks that accented text survives conversion between UTF-8, wide strings and
 * paths. Precedence tests inject both lookups, so their results do not depend on the machine's
 * user profile. The others use the real system: its known folders, the process environment, the
 * temporary folder and the location of the test program.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <map>

#include "platform/path_text.h"
#include "platform/paths.h"

namespace orvane::platform {
namespace {

using Variables = std::map<std::string, std::string>;

EnvironmentLookup lookupIn(Variables variables) {
    return
        [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
            auto found = variables.find(name);
            if (found == variables.end() || found->second.empty()) return std::nullopt;
            return found->second;
        };
}

// Gives the same folder whatever KnownFolder is asked for, which is enough while callers here need
// only the documents folder.
KnownFolderLookup documentsAt(std::filesystem::path folder) {
    return [folder](KnownFolder) -> std::optional<std::filesystem::path> { return folder; };
}

TEST(WindowsFolders, DocumentsKnownFolderComesFirst) {
    // The shell's folder follows OneDrive or a redirection; USERPROFILE\Documents may not exist.
    const auto redirected = std::filesystem::path(L"D:\\OneDrive\\Documents");
    EXPECT_EQ(
        documentsBaseFolder(lookupIn({{"USERPROFILE", "C:\\Users\\a"}}), documentsAt(redirected)),
        redirected);
}

TEST(WindowsFolders, WithoutTheKnownFolderTheEnvironmentDecides) {
    EXPECT_EQ(documentsBaseFolder(
                  lookupIn({{"USERPROFILE", "C:\\Users\\Aimé"}, {"LOCALAPPDATA", "C:\\L"}}),
                  noKnownFolders()),
              std::filesystem::path(L"C:\\Users\\Aim\u00e9\\Documents"));
    EXPECT_EQ(documentsBaseFolder(lookupIn({{"LOCALAPPDATA", "C:\\L"}}), noKnownFolders()),
              std::filesystem::path(L"C:\\L"));
    // With no known folder and no variables the result depends on the machine, so only its being
    // absolute can be checked.
    const auto temporary = documentsBaseFolder(lookupIn({}), noKnownFolders());
    EXPECT_TRUE(temporary.is_absolute()) << utf8FromPath(temporary);
}

TEST(WindowsFolders, ApplicationDataUnderLocalAppData) {
    EXPECT_EQ(
        applicationDataFolder(lookupIn({{"LOCALAPPDATA", "C:\\Users\\Aimé\\AppData\\Local"}})),
        std::filesystem::path(
            L"C:\\Users\\Aim\u00e9\\AppData\\Local\\ORVANE\\com.orvane.sanctora"));
}

TEST(WindowsFolders, SystemAnswersAreRealFolders) {
    const auto documents = systemKnownFolders()(KnownFolder::Documents);
    // The optional is dereferenced on the next line, so the test must stop here when it is empty.
    ASSERT_TRUE(documents.has_value());
    EXPECT_TRUE(documents->is_absolute());
    const auto environment = processEnvironment();
    ASSERT_TRUE(environment("LOCALAPPDATA").has_value());
    EXPECT_TRUE(std::filesystem::is_directory(localAppDataFolder(environment)));
}

TEST(WindowsFolders, Utf8AndPathsRoundTrip) {
    const std::string text = "C:\\Users\\Aimé Ngoma\\Reçus 2026\\été.pdf";
    EXPECT_EQ(utf8FromPath(pathFromUtf8(text)), text);
    // Paths hold wide characters on Windows. Comparing with escaped code points catches a wrong
    // decoding that the round trip above would miss if both conversions made the same mistake.
    EXPECT_EQ(pathFromUtf8(text).filename().native(), L"\u00e9t\u00e9.pdf");
}

TEST(WindowsFolders, EnvironmentReadsWideValuesAndTreatsEmptyAsUnset) {
    SetEnvironmentVariableW(L"ORVANE_TEST_ACCENT", L"Aim\u00e9");
    // An empty string defines the variable with no content, whereas a null pointer would delete
    // it; this keeps the case distinct from ORVANE_TEST_ABSENT.
    SetEnvironmentVariableW(L"ORVANE_TEST_VIDE", L"");
    const auto environment = processEnvironment();
    EXPECT_EQ(environment("ORVANE_TEST_ACCENT"), "Aimé");
    EXPECT_EQ(environment("ORVANE_TEST_VIDE"), std::nullopt);
    EXPECT_EQ(environment("ORVANE_TEST_ABSENT"), std::nullopt);
}

TEST(WindowsFolders, FilesWithAccentedNamesAreWrittenAndRead) {
    const auto folder = std::filesystem::temp_directory_path() / pathFromUtf8("orvane-é-test");
    std::filesystem::create_directories(folder);
    const auto file = folder / pathFromUtf8("Reçu été.txt");
    // The temporary stream closes at the end of this statement, so the text is flushed and no open
    // handle hinders remove_all below.
    std::ofstream(file) << "contenu";
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    std::filesystem::remove_all(folder);
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramsFile) {
    const auto folder = programFolder();
    // Without this stop, an empty folder would make the file check relative to the current
    // directory.
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "platform_tests.exe"));
}

}  // namespace
}  // namespace orvane::platform
