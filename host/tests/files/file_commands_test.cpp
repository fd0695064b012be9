/*
 * Runs the save and link commands through a real registry, with files written below a temporary
 * folder and an opener that only records its targets. Each test gets its own fixture, calls a
 * command as the page would, then looks at the answer, the disk and the list of opened targets.
 * Together they fix which names are cleaned, what may be opened after saving, and which errors
 * reach the user.
 */
#include "files/file_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/identity.h"
#include "files/link_allow_list.h"
#include "support/temporary_folder.h"

namespace orvane::files {
namespace {

using nlohmann::json;
using orvane::testing::readWholeFile;
using orvane::testing::TemporaryFolder;

// A registry with the file commands over a chosen environment and an opener that records
// what it was asked to open.
struct FileCommandsFixture : ::testing::Test {
    TemporaryFolder home;
    std::map<std::string, std::string> variables;
    std::vector<std::string> opened;
    std::optional<std::string> opener_failure;
    // Declared last, so it is destroyed first, while the members used by its commands still exist.
    commands::Registry registry;

    // The functions given to the commands capture this and read the members at each call, so a
    // test can still change the variables or set a failure after this has run.
    void SetUp() override {
        variables["USERPROFILE"] = home.path().string();
        FileCommandsContext context{
            .environment = [this](const std::string& name) -> std::optional<std::string> {
                auto found = variables.find(name);
                if (found == variables.end()) return std::nullopt;
                return found->second;
            },
            .open = [this](const std::string& target) -> Status {
                // Recorded before the failure is returned, so a test can see an attempt that did
                // not succeed.
                opened.push_back(target);
                if (opener_failure) return failure(*opener_failure);
                return success();
            },
            .link_prefixes = allowedLinkPrefixes(),
            .known_folders = platform::noKnownFolders(),
        };
        ASSERT_TRUE(registerFileCommands(registry, std::move(context)).ok());
    }

    Result<json> save(const std::string& folder, const std::string& name, const std::string& b64,
                      bool open_after) {
        return registry.call("enregistrer_fichier_local", {{"dossierApp", folder},
                                                           {"nomFichier", name},
                                                           {"contenuBase64", b64},
                                                           {"ouvrirApres", open_after}});
    }
};

TEST_F(FileCommandsFixture, SavesCleanedNameUnderDocumentsAndAnswersThePath) {
    auto result = save("ORVANE Sanctora", "Reçu n°12.pdf", "SGVs\nbG8=", false);
    ASSERT_TRUE(result.ok()) << result.error();
    // "ç" and "°" take two bytes each in UTF-8 but become one underscore each, while the space is
    // kept. The line break inside the base64 text is skipped.
    const auto expected = home.path() / "Documents" / "ORVANE Sanctora" / "Re_u n_12.pdf";
    EXPECT_EQ(result.value(), expected.string());
    EXPECT_EQ(readWholeFile(expected), "Hello");
    EXPECT_TRUE(opened.empty());
}

// The file is already written when the opener runs, so its failure does not turn the save into an
// error.
TEST_F(FileCommandsFixture, OpensTheSavedFileWhenAskedAndIgnoresAFailureToOpen) {
    opener_failure = "No such file or directory";
    auto result = save("ORVANE Sanctora", "liste.csv", "YQ==", true);
    ASSERT_TRUE(result.ok()) << result.error();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), result.value().get<std::string>());
    EXPECT_EQ(readWholeFile(opened.front()), "a");
}

// Whether a file is opened depends on its last extension: "x.pdf.exe" counts as a program, and a
// name without an extension is not opened either. The save itself succeeds in each case.
TEST_F(FileCommandsFixture, ProgramsAndScriptsAreSavedButNeverStarted) {
    for (const char* name : {"x.exe", "x.bat", "x.cmd", "x.js", "x.lnk", "x.msi", "x.desktop",
                             "x.pdf.exe", "sans-extension"}) {
        auto result = save("ORVANE", name, "YQ==", true);
        ASSERT_TRUE(result.ok()) << result.error();
        EXPECT_EQ(readWholeFile(result.value().get<std::string>()), "a") << name;
    }
    EXPECT_TRUE(opened.empty());
    // Letter case does not matter for the extension, as "recu.PDF" shows. The list was empty
    // before, so the count of 4 comes from these names alone.
    for (const char* name : {"recu.PDF", "liste.csv", "sauvegarde.json", "photo.jpeg"}) {
        ASSERT_TRUE(save("ORVANE", name, "YQ==", true).ok());
    }
    EXPECT_EQ(opened.size(), 4u);
}

// A blank folder name becomes "ORVANE", and a name that climbs out of the folder is replaced as a
// whole, not shortened to its last part. Empty content is valid and gives a file of 0 bytes.
TEST_F(FileCommandsFixture, BlankOrHostileNamesFallBack) {
    auto result = save("   ", "..\\..\\x.pdf", "", false);
    ASSERT_TRUE(result.ok()) << result.error();
    const auto expected = home.path() / "Documents" / "ORVANE" / "document-orvane.pdf";
    EXPECT_EQ(result.value(), expected.string());
    EXPECT_TRUE(std::filesystem::is_regular_file(expected));
    EXPECT_EQ(std::filesystem::file_size(expected), 0u);
}

// In this fallback there is no "Documents" level: the application folder lies directly in the
// local data folder.
TEST_F(FileCommandsFixture, WithoutUserProfileSavesDirectlyUnderLocalAppData) {
    TemporaryFolder local;
    variables.erase("USERPROFILE");
    variables["LOCALAPPDATA"] = local.path().string();
    auto result = save("ORVANE Sanctora", "a.txt", "YQ==", false);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value(), (local.path() / "ORVANE Sanctora" / "a.txt").string());
}

// The second content is shorter than the first, so a file that was overwritten without being cut
// would still show the old end.
TEST_F(FileCommandsFixture, ReplacesAnExistingFile) {
    ASSERT_TRUE(save("ORVANE", "x.txt", "bG9uZ3VlIHZlcnNpb24=", false).ok());
    auto result = save("ORVANE", "x.txt", "Y291cnQ=", false);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(readWholeFile(result.value().get<std::string>()), "court");
}

TEST_F(FileCommandsFixture, InvalidBase64WritesNothing) {
    auto result = save("ORVANE Sanctora", "x.pdf", "SGV*bG8=", true);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "Caractère base64 invalide");
    // Not even the folder exists, which shows that the content is decoded before anything is
    // created on disk.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "Documents"));
    EXPECT_TRUE(opened.empty());
}

// The registry refuses this call itself, so the command body does not run.
TEST_F(FileCommandsFixture, MissingOpenAfterFlagIsRejectedBeforeWriting) {
    auto result = registry.call(
        "enregistrer_fichier_local",
        {{"dossierApp", "ORVANE"}, {"nomFichier", "x.pdf"}, {"contenuBase64", "SGVsbG8="}});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "Argument manquant : ouvrirApres");
    EXPECT_FALSE(std::filesystem::exists(home.path() / "Documents"));
}

TEST_F(FileCommandsFixture, FolderBlockedByAFileIsReported) {
    std::filesystem::create_directories(home.path() / "Documents");
    // The temporary stream closes at the end of this statement, so the blocking file is complete
    // before the save starts.
    std::ofstream(home.path() / "Documents" / "ORVANE") << "un fichier";
    auto result = save("ORVANE", "x.pdf", "SGVsbG8=", false);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().starts_with("Création dossier impossible : ")) << result.error();
    // The system's reason follows the prefix. Its wording is not compared, only that there is one.
    EXPECT_GT(result.error().size(), std::string("Création dossier impossible : ").size());
}

TEST_F(FileCommandsFixture, UnwritableFileIsReportedWithTheSystemText) {
    // A folder that bears the file's name makes opening it for writing fail; the C runtimes word
    // this differently, hence the two texts below.
    std::filesystem::create_directories(home.path() / "Documents" / "ORVANE" / "x.pdf");
    auto result = save("ORVANE", "x.pdf", "SGVsbG8=", true);
    ASSERT_FALSE(result.ok());
#ifdef _WIN32
    EXPECT_EQ(result.error(), "Écriture fichier impossible : Permission denied");
#else
    EXPECT_EQ(result.error(), "Écriture fichier impossible : Is a directory");
#endif
    EXPECT_TRUE(opened.empty());
}

TEST_F(FileCommandsFixture, OpensOnlyAllowedLinksUnchanged) {
    // The spaces, "&" and ";" must reach the opener exactly as given, as one target and not as
    // something to be split or escaped.
    const std::string link = std::string(identity::kClickToChat) + "242?text=a%20b&x=1;rm -rf ~";
    auto result = registry.call("ouvrir_url_externe", {{"url", link}});
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(result.value().is_null());
    EXPECT_EQ(opened, std::vector<std::string>{link});

    auto refused = registry.call("ouvrir_url_externe", {{"url", "http://wa.me/242"}});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), kLinkRefusedMessage);
    // Still 1, so the refused link did not reach the opener.
    EXPECT_EQ(opened.size(), 1u);
}

// Unlike after a save, opening is the whole purpose of this command, so a failure of the opener is
// its error.
TEST_F(FileCommandsFixture, LinkThatCannotBeLaunchedIsReported) {
    opener_failure = "No such file or directory";
    auto result =
        registry.call("ouvrir_url_externe", {{"url", std::string(identity::kClickToChat)}});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "Ouverture externe impossible : No such file or directory");
}

}  // namespace
}  // namespace orvane::files
