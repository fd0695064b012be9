/*
 * Checks that the window module loads from its build folder and that each tested failure gives an
 * exact French reason. Load failures are provoked with real folders: empty, holding a junk file,
 * or built with a wrong version or a missing dependency. The translation of loader messages is
 * also tested directly on fixed texts, so those cases need no broken library on disk.
 */
#include "platform/web_window.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/web_window_load_error.h"
#include "platform/web_window_module.h"
#include "support/temporary_folder.h"

namespace orvane::platform {
namespace {

TEST(WebWindow, LoadsTheModuleBuiltWithTheProgram) {
    const auto loaded = WebWindow::load(ORVANE_WINDOW_MODULE_FOLDER);
    EXPECT_TRUE(loaded.ok()) << loaded.error();
}

TEST(WebWindow, SaysWhyTheModuleCannotBeLoaded) {
    const testing::TemporaryFolder empty;
    const testing::TemporaryFolder unreadable;
    // Thirteen bytes are fewer than an ELF header needs, hence the loader's "file too short"
    // expected below.
    std::ofstream(unreadable.path() / kWebWindowModuleFile) << "pas un module";

    // An empty path must give the same reason as a folder without the module. For the stale
    // module, if kWebWindowModuleVersion were 3, the expected text would say "(4 au lieu de 3)".
    const struct {
        std::filesystem::path folder;
        std::string reason;
    } cases[] = {
        {"", "fichier orvane-fenetre-webkit.so absent à côté du programme"},
        {empty.path(), "fichier orvane-fenetre-webkit.so absent à côté du programme"},
        {ORVANE_STALE_MODULE_FOLDER,
         "module d'une autre version (" + std::to_string(kWebWindowModuleVersion + 1) +
             " au lieu de " + std::to_string(kWebWindowModuleVersion) + ")"},
        {ORVANE_MODULE_WITHOUT_LIBRARY_FOLDER,
         "bibliothèque absente\u00A0: liborvane-window-fixture-dependency.so"},
        {unreadable.path(),
         "module illisible\u00A0: " + (unreadable.path() / kWebWindowModuleFile).string() +
             ": file too short"},
    };
    for (const auto& [folder, reason] : cases) {
        const auto loaded = WebWindow::load(folder);
        // Stops before error() is read from a successful load; the folder is printed to identify
        // the failing case.
        ASSERT_FALSE(loaded.ok()) << folder;
        EXPECT_EQ(loaded.error(), reason) << folder;
    }
}

TEST(WebWindow, NamesTheMissingLibraryFromTheLoadersText) {
    // The missing library is the name just before "cannot open shared object file", even when the
    // module's path precedes it. "Permission denied" keeps the whole loader text instead, and an
    // empty text leaves no trailing colon.
    const struct {
        std::string loader_text;
        std::string reason;
    } cases[] = {
        {"libwebkit2gtk-4.1.so.0: cannot open shared object file: No such file or directory",
         "bibliothèque absente\u00A0: libwebkit2gtk-4.1.so.0"},
        {"/opt/orvane/orvane-fenetre-webkit.so: libgtk-3.so.0: cannot open shared object "
         "file: No such file or directory",
         "bibliothèque absente\u00A0: libgtk-3.so.0"},
        {"/opt/orvane/orvane-fenetre-webkit.so: cannot open shared object file: Permission "
         "denied",
         "module illisible\u00A0: /opt/orvane/orvane-fenetre-webkit.so: cannot open shared "
         "object file: Permission denied"},
        {"", "module illisible"},
    };
    for (const auto& [loader_text, reason] : cases) {
        EXPECT_EQ(moduleLoadFailureReason(loader_text), reason) << loader_text;
    }
}

}  // namespace
}  // namespace orvane::platform
