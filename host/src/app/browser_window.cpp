/*
 * Runs the interface in a browser around one blocking call. The start claims the single instance,
 * opens a loopback server whose requests go to a `WindowSite`, then either prints the launch
 * address and serves on, or starts a browser and waits for its process to end. The claim comes
 * before the port, so a second start leaves quietly instead of finding the port held by the first.
 * Gate, site, server and instance are locals of `runBrowserWindow`, so serving lasts exactly as
 * long as that call.
 */
#include "app/browser_window.h"

#include <chrono>
#include <thread>

#include "app/configuration.h"
#include "platform/crypto.h"
#include "platform/path_text.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/program_start.h"
#include "window/browser_command.h"
#include "window/browser_finder.h"
#include "window/launch_gate.h"
#include "window/loopback_server.h"
#include "window/single_instance.h"
#include "window/window_site.h"

namespace orvane::app {
namespace {

#ifdef _WIN32
constexpr std::string_view kPlatformName = "windows";
// The browser's profile: its own, so that it runs as a process of its own.
constexpr std::string_view kProfileFolder = "webview";
#else
constexpr std::string_view kPlatformName = "linux";
// Beside the desktop web view's own data, never mixed with it.
constexpr std::string_view kProfileFolder = "navigateur";
#endif

// Shared by a held port, a missing browser and a browser that does not start; refused arguments
// end with 2 instead (startup.cpp).
constexpr int kFatalExitCode = 1;

std::string portHeldMessage(std::uint16_t port, const std::string& error) {
    return "Le port local " + std::to_string(port) +
           " est déjà pris par un autre programme\u00A0: ORVANE Sanctora ne peut pas ouvrir sa "
           "fenêtre. Fermez ce programme (ou redémarrez l'ordinateur), puis relancez ORVANE "
           "Sanctora. (" +
           error + ")";
}

#ifdef _WIN32
constexpr std::string_view kNoBrowserMessage =
    "Microsoft Edge est introuvable sur cet ordinateur\u00A0: ORVANE Sanctora s'affiche dans "
    "une fenêtre de Microsoft Edge (ou de Google Chrome). Installez ou réparez Microsoft Edge, "
    "puis relancez ORVANE Sanctora.";
#else
constexpr std::string_view kNoBrowserMessage =
    "Aucun navigateur trouvé sur cet ordinateur (Chromium, Google Chrome ou Microsoft "
    "Edge)\u00A0: ORVANE Sanctora ne peut pas ouvrir sa fenêtre. Installez Chromium (paquet "
    "chromium) ou WebKitGTK (paquet libwebkit2gtk-4.1-0), puis relancez ORVANE Sanctora.";
#endif

// A program named by the person is taken without a search or a check here, so a wrong path only
// shows when the process is started. Only the search can answer nothing.
std::optional<std::filesystem::path> chosenBrowser(const LaunchOptions& options) {
    if (options.browser) return platform::pathFromUtf8(*options.browser);
    return window::findBrowser(window::systemBrowserSources());
}

// Serve-only: until the process is ended from outside.
[[noreturn]] void serveForever() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace

int runBrowserWindow(const ApplicationContext& context, const commands::Registry& registry,
                     const LaunchOptions& options) {
    // A serve-only start is driven by a test, with nobody there to close a dialog.
    const auto display = options.window == WindowKind::ServeOnly
                             ? platform::FatalDisplay::StandardErrorOnly
                             : platform::FatalDisplay::Dialog;
    const auto environment = platform::processEnvironment();
    const auto data_folder = platform::applicationDataFolder(environment);

    auto instance =
        window::SingleInstance::claim(std::string(kConfiguration.identifier), data_folder);
    if (!instance) {
        platform::showFatalMessage(
            "ORVANE Sanctora est déjà ouvert\u00A0: sa fenêtre passe au "
            "premier plan.",
            platform::FatalDisplay::StandardErrorOnly);
        // A second start counts as a success, hence 0 and no dialog.
        return 0;
    }

    window::LaunchGate gate([] { return platform::randomHex(32); });
    const window::WindowSite site(
        {
            .port = options.port,
            .platform_name = std::string(kPlatformName),
            .content_security_policy = context.window.content_security_policy,
            .files = context.files,
        },
        gate, registry);
    // The handler keeps a reference to `site`, so `site` must stay declared before `server`:
    // locals end in reverse order, and the server is then gone before the site it calls.
    auto server = window::LoopbackServer::start(
        options.port, [&site](const window::Request& request) { return site.answer(request); });
    if (!server) {
        platform::showFatalMessage(portHeldMessage(options.port, server.error()), display);
        return kFatalExitCode;
    }

    // The address is printed only once the server has started, so whoever reads the line can
    // connect at once. This branch never returns and needs no browser.
    if (options.window == WindowKind::ServeOnly) {
        platform::printLine("ORVANE_ADRESSE_LANCEMENT " + site.launchAddress());
        serveForever();
    }

    const auto browser = chosenBrowser(options);
    if (!browser) {
        platform::showFatalMessage(kNoBrowserMessage, display);
        return kFatalExitCode;
    }
    // The separate profile is what makes the wait below work: with a shared one, a browser already
    // running could take over the window, the new process would end at once and the program with
    // it.
    const window::BrowserLaunch launch{
        .program = *browser,
        .address = site.launchAddress(),
        .profile = data_folder / platform::pathFromUtf8(kProfileFolder),
        .width = kConfiguration.width,
        .height = kConfiguration.height,
    };
    auto started = platform::startWatched(window::browserArguments(launch));
    if (!started) {
        platform::showFatalMessage(
            "Impossible d'ouvrir la fenêtre dans le navigateur\u00A0: " + started.error(), display);
        return kFatalExitCode;
    }
    // The callback holds a copy of the number, not `started`, which is destroyed before
    // `instance`.
    const auto browser_process = started.value()->processId();
    instance->onRaiseRequest([browser_process] { window::bringWindowsForward(browser_process); });
    // The program lives as long as its window's browser.
    started.value()->waitForExit();
    return 0;
}

}  // namespace orvane::app
