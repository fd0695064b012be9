/*
 * Takes the program from its arguments to its exit code. `runDesktopApplication` parses the
 * options, fills the command registry, builds the context on a thread with a larger stack and
 * hands everything to `openWindow`, which picks the desktop web view or the browser and blocks
 * until the window ends. Each stage stops the start with its own exit code, so no window opens
 * after an earlier failure. The registry and the context are passed on by reference and live in
 * `runDesktopApplication` until the window is done.
 */
#include "app/startup.h"

#include <iostream>
#include <optional>

#include "app/assets.h"
#include "app/browser_window.h"
#include "app/command_set.h"
#include "app/configuration.h"
#include "app/content_policy.h"
#include "commands/bridge_call.h"
#include "platform/paths.h"
#include "platform/program_start.h"
#include "platform/thread.h"

namespace orvane::app {
namespace {

constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;
constexpr int kUsageExitCode = 2;

#ifdef NDEBUG
constexpr bool kDeveloperTools = false;
#else
constexpr bool kDeveloperTools = true;
#endif

// Turns the null pointer of an unknown path into an empty optional, the form the window's file
// lookup expects.
std::optional<platform::ServedFile> lookupAsset(std::string_view path) {
    const Asset* asset = findAsset(path);
    if (asset == nullptr) return std::nullopt;
    return platform::ServedFile{asset->content_type, asset->bytes};
}

// The desktop web view, or (when its module cannot be loaded and no window was asked for)
// the window in a browser.
int openWindow(const ApplicationContext& context, const commands::Registry& registry,
               LaunchOptions options, const platform::WindowProbe* probe) {
    // These two kinds leave before the load below, so they never need the web view's module.
    if (options.window == WindowKind::Browser || options.window == WindowKind::ServeOnly) {
        return runBrowserWindow(context, registry, options);
    }
    auto web_window = platform::WebWindow::load(platform::programFolder());
    if (!web_window) {
        // A window asked for by name is not replaced by another: the person is told and the
        // program ends. Only the default kind goes on to the browser.
        if (options.window == WindowKind::Embedded) {
            platform::showFatalMessage(embeddedWindowUnavailableMessage(web_window.error()),
                                       platform::FatalDisplay::Dialog);
            return kContextFailureExitCode;
        }
        std::cerr << browserFallbackMessage(web_window.error()) << std::endl;
        options.window = WindowKind::Browser;
        return runBrowserWindow(context, registry, options);
    }
    // The handler refers to the registry, which outlives the window. For an asynchronous command
    // the reply arrives on a worker thread.
    const platform::BridgeHandler bridge = [&registry](std::string_view call_text,
                                                       commands::TextReply reply) {
        commands::dispatchBridgeCall(registry, call_text, std::move(reply));
    };
    // The probe is used only here; the browser paths above ignore it.
    if (auto ran = web_window.value().run(context.window, context.files, bridge, probe); !ran) {
        std::cerr << kFatalStartMessage << '\n';
        return kContextFailureExitCode;
    }
    return 0;
}

}  // namespace

std::string browserFallbackMessage(const std::string& reason) {
    return "Fenêtre intégrée indisponible (" + reason +
           ")\u00A0: ORVANE Sanctora s'ouvre dans le navigateur installé.";
}

std::string embeddedWindowUnavailableMessage(const std::string& reason) {
    return "Fenêtre intégrée indisponible (" + reason +
           ")\u00A0: installez WebKitGTK (paquet libwebkit2gtk-4.1-0), ou ouvrez ORVANE "
           "Sanctora dans le navigateur avec --fenetre=navigateur.";
}

Result<ApplicationContext> buildApplicationContext(const platform::EnvironmentLookup& environment) {
    const auto& config = kConfiguration;
    // Asset paths are absolute, so "index.html" is looked up as "/index.html". Checking now
    // reports a missing entry page before any window opens.
    const std::string entry_path = "/" + std::string(config.entry_page);
    if (findAsset(entry_path) == nullptr) {
        return failure("Page d'entrée absente : " + entry_path);
    }
    // On Linux this "webview" folder lies beside the "navigateur" profile of the browser window,
    // so the two keep separate data.
    platform::WebWindowSettings window{
        .label = std::string(config.window_label),
        .title = std::string(config.window_title),
        .width = config.width,
        .height = config.height,
        .min_width = config.min_width,
        .min_height = config.min_height,
        .scheme = std::string(kAppScheme),
        .origin = std::string(kAppOrigin),
        .entry_path = entry_path,
        .content_security_policy = contentSecurityPolicy(),
        .data_folder = platform::applicationDataFolder(environment) / "webview",
        .developer_tools = kDeveloperTools,
    };
    return ApplicationContext{std::move(window), lookupAsset};
}

int runDesktopApplication(const std::vector<std::string>& arguments,
                          const platform::WindowProbe* probe) {
    // Refused arguments end the start before any state is created.
    const auto options = parseLaunchOptions(arguments);
    if (!options) {
        platform::showFatalMessage(options.error(), platform::FatalDisplay::Dialog);
        return kUsageExitCode;
    }

    // The LAN server's state lives as long as the process; the registry, declared after it,
    // ends first, so no command outlives it.
    lan::WifiRuntime wifi(wifiRuntimeOptions());
    commands::Registry registry;
    if (auto registered = registerApplicationCommands(registry, wifi); !registered) {
        std::cerr << registered.error() << '\n';
        return kContextFailureExitCode;
    }

    // `Result` has no empty state, so the outer optional marks a context that was never built. The
    // thread writes into this local, so it must have finished before the checks below read it.
    std::optional<Result<ApplicationContext>> context;
    auto started = platform::runOnThreadWithStack(kContextThreadStack, [&context] {
        context = buildApplicationContext(platform::processEnvironment());
    });
    if (!started) return kContextFailureExitCode;
    if (!context || !context->ok()) {
        std::cerr << (context ? context->error() : std::string("Contexte absent")) << '\n';
        return kContextFailureExitCode;
    }

    return openWindow(context->value(), registry, options.value(), probe);
}

}  // namespace orvane::app
