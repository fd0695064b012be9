/*
 * Checks how the documents and local data folders are derived from environment variables, and how
 * the real environment and the program's own location are read. Folder choice runs against an
 * in-memory lookup passed as an argument, so a table of cases can cover the fallbacks without
 * touching the process environment. Two other tests go to the system: one sets real variables and
 * reads them back, the other looks for the test binary on disk.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <map>

namespace orvane::platform {
namespace {

using Variables = std::map<std::string, std::string>;

// The returned function owns the map, so it stays usable after this call ends. A variable set to
// "" gives nullopt just like a missing one, so the folder functions never receive an empty string
// from it.
EnvironmentLookup lookupIn(Variables variables) {
    return
        [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
            auto found = variables.find(name);
            if (found == variables.end() || found->second.empty()) return std::nullopt;
            return found->second;
        };
}

struct FolderCase {
    const char* label;
    Variables variables;
    const char* documents;
    const char* local_data;
};

class FolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderChoice, FollowsTheEnvironment) {
    const auto environment = lookupIn(GetParam().variables);
    EXPECT_EQ(documentsBaseFolder(environment), GetParam().documents);
    EXPECT_EQ(localAppDataFolder(environment), GetParam().local_data);
}

// With LOCALAPPDATA=/l and HOME=/h but no USERPROFILE, the documents folder is /l itself, without
// Documents appended. Labels become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Environments, FolderChoice,
    ::testing::Values(FolderCase{"profile_wins",
                                 {{"USERPROFILE", "/u"}, {"LOCALAPPDATA", "/l"}, {"HOME", "/h"}},
                                 "/u/Documents",
                                 "/l"},
                      FolderCase{"local_app_data_without_documents",
                                 {{"LOCALAPPDATA", "/l"}, {"HOME", "/h"}},
                                 "/l",
                                 "/l"},
                      FolderCase{"empty_profile_counts_as_unset",
                                 {{"USERPROFILE", ""}, {"HOME", "/h"}},
                                 "/h/Documents",
                                 "/h/.local/share"},
                      FolderCase{
                          "xdg_folders",
                          {{"XDG_DOCUMENTS_DIR", "/d"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
                          "/d",
                          "/x"},
                      FolderCase{"home_only", {{"HOME", "/h"}}, "/h/Documents", "/h/.local/share"},
                      FolderCase{"temporary_folder", {{"TMPDIR", "/t"}}, "/t", "/t"},
                      FolderCase{"nothing_at_all", {}, "/tmp", "/tmp"}),
    [](const ::testing::TestParamInfo<FolderCase>& case_info) { return case_info.param.label; });

TEST(ApplicationDataFolder, NamesVendorAndPackage) {
    EXPECT_EQ(applicationDataFolder(lookupIn({{"LOCALAPPDATA", "/l"}})),
              "/l/ORVANE/com.orvane.sanctora");
}

TEST(ProcessEnvironment, TreatsEmptyAsUnset) {
    ::setenv("ORVANE_TEST_VIDE", "", 1);
    ::setenv("ORVANE_TEST_PLEIN", "x", 1);
    const auto environment = processEnvironment();
    EXPECT_EQ(environment("ORVANE_TEST_VIDE"), std::nullopt);
    EXPECT_EQ(environment("ORVANE_TEST_PLEIN"), "x");
    EXPECT_EQ(environment("ORVANE_TEST_ABSENT"), std::nullopt);
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramsFile) {
    const auto folder = programFolder();
    // An empty folder would turn the last check into a search for platform_tests in the current
    // directory, which could succeed by chance.
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "platform_tests"));
}

}  // namespace
}  // namespace orvane::platform
