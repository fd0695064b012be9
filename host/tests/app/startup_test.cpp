/*
 * Builds the application context and the command registry as the program does at startup, without
 * opening a window, and compares them with the values expected by the interface.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <map>

#include "app/command_set.h"
#include "app/configuration.h"

namespace orvane::app {
namespace {

TEST(Startup, ContextDescribesTheMainWindowAndItsPersistentData) {
    // The environment is passed in as a function, so the data folder comes from this one variable
    // and not from the machine running the test.
    auto context =
        buildApplicationContext([](const std::string& name) -> std::optional<std::string> {
            if (name == "LOCALAPPDATA") return "/donnees";
            return std::nullopt;
        });
    ASSERT_TRUE(context.ok()) << context.error();
    const auto& window = context.value().window;
    EXPECT_EQ(window.label, "main");
    EXPECT_EQ(window.title, "ORVANE Sanctora");
    EXPECT_EQ(window.width, 1200);
    EXPECT_EQ(window.height, 800);
    EXPECT_EQ(window.min_width, 360);
    EXPECT_EQ(window.min_height, 560);
    EXPECT_EQ(window.origin, "orvane://app");
    // Ties the origin to the scheme, so that changing one of them alone fails.
    EXPECT_EQ(window.origin, std::string(window.scheme) + "://app");
    EXPECT_EQ(window.entry_path, "/index.html");
    EXPECT_EQ(window.data_folder, "/donnees/ORVANE/com.orvane.sanctora/webview");
#ifdef NDEBUG
    EXPECT_FALSE(window.developer_tools);
#endif
    auto entry = context.value().files("/index.html");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->content_type, "text/html; charset=utf-8");
    EXPECT_FALSE(context.value().files("/absent.html").has_value());
}

TEST(Startup, RegistersTheTenCommandsOfTheInterface) {
    // Declared before the registry, so it is destroyed after the registry whose commands were
    // registered with it.
    lan::WifiRuntime wifi(wifiRuntimeOptions());
    commands::Registry registry;
    ASSERT_TRUE(registerApplicationCommands(registry, wifi).ok());
    // The names are compared as an ordered list in alphabetical order, so an added, removed or
    // renamed command must be changed here too.
    EXPECT_EQ(registry.names(),
              (std::vector<std::string>{"arreter_serveur_wifi", "demarrer_serveur_wifi",
                                        "enregistrer_fichier_local", "etat_serveur_wifi",
                                        "maj_snapshot_wifi", "ouvrir_url_externe",
                                        "revoquer_session_wifi", "telecharger_et_lancer_maj_exe",
                                        "tirer_mutations_wifi", "verifier_manifeste_maj_http"}));
}

}  // namespace
}  // namespace orvane::app
