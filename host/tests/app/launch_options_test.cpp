/*
 * Checks how command-line arguments become launch options: the defaults, the accepted values and
 * the refusals. The expectations differ by platform, because the embedded window is accepted on
 * Linux and refused on Windows.
 */
#include "app/launch_options.h"

#include <gtest/gtest.h>

namespace orvane::app {
namespace {

TEST(LaunchOptions, DefaultsToTheSystemsWindowOnTheIdentitysPort) {
    const auto options = parseLaunchOptions({});
    ASSERT_TRUE(options.ok());
#ifdef _WIN32
    EXPECT_EQ(options.value().window, WindowKind::Browser);
#else
    EXPECT_EQ(options.value().window, WindowKind::EmbeddedElseBrowser);
#endif
    EXPECT_EQ(options.value().port, 47810);
    EXPECT_FALSE(options.value().browser.has_value());
}

TEST(LaunchOptions, ReadsWindowPortAndBrowser) {
    const auto options = parseLaunchOptions(
        {"--fenetre=aucune", "--port=4412", "--navigateur=C:\\Navigateurs\\mon navigateur.exe"});
    ASSERT_TRUE(options.ok()) << options.error();
    EXPECT_EQ(options.value().window, WindowKind::ServeOnly);
    EXPECT_EQ(options.value().port, 4412);
    EXPECT_EQ(options.value().browser, "C:\\Navigateurs\\mon navigateur.exe");
    EXPECT_EQ(parseLaunchOptions({"--fenetre=navigateur"}).value().window, WindowKind::Browser);
}

TEST(LaunchOptions, RefusesWhatItDoesNotKnow) {
    // 0 and 65536 lie just outside the valid ports, and "80a" must not be read as 80. Each list
    // holds one argument, so `front()` names the failing case.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--port=0"},
             {"--port=65536"},
             {"--port=-1"},
             {"--port="},
             {"--port=80a"},
             {"--fenetre=plein-ecran"},
             {"--fenetre"},
             {"--navigateur="},
             {"/S"},
             {"--aide"},
         }) {
        const auto options = parseLaunchOptions(arguments);
        ASSERT_FALSE(options.ok()) << arguments.front();
        // The messages follow French typography, with a no-break space before the colon.
        EXPECT_NE(options.error().find("\u00A0: "), std::string::npos) << options.error();
    }
#ifdef _WIN32
    EXPECT_FALSE(parseLaunchOptions({"--fenetre=integree"}).ok());
#else
    EXPECT_EQ(parseLaunchOptions({"--fenetre=integree"}).value().window, WindowKind::Embedded);
#endif
}

}  // namespace
}  // namespace orvane::app
