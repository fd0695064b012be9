/*
 * Assembles the application and runs its window. The arguments are parsed first, so that a bad
 * option ends the program before anything is created. The LAN state, the registry and the window's
 * context follow in that order, and a failure in the last two ends the start with an exit code.
 * The finished context then goes to the browser window or to the embedded web view, both working
 * over the same registry.
 */
#include "app/startup.h"

#include <iostream>
#include <optional>

#include "app/assets.h"
#include "app/browser_window.h"
#include "app/command_set.h"
#include "app/configuration.h"
#include "app/content_policy.h"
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

// Bridges the embedded files to the platform's lookup type; an unknown path becomes an empty
// answer.
std::optional<platform::ServedFile> lookupAsset(std::string_view path) {
    const Asset* asset = findAsset(path);
    if (asset == nullptr) return std::nullopt;
    return platform::ServedFile{asset->content_type, asset->bytes};
}

}  // namespace

Result<ApplicationContext> buildApplicationContext(const platform::EnvironmentLookup& environment) {
    const auto& config = kConfiguration;
    // The configured page has no leading slash but the asset paths do, so "index.html" becomes
    // "/index.html". Checking it here makes a build without its interface fail at start-up instead
    // of opening an empty window.
    const std::string entry_path = "/" + std::string(config.entry_page);
    if (findAsset(entry_path) == nullptr) {
        return failure("Page d'entrée absente : " + entry_path);
    }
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

    // The two layers tell different failures apart: an empty optional means the thread never
    // stored an answer, a failed result means the context could not be built. The lambda writes
    // through a reference, so the thread must be done before the value is read below.
    std::optional<Result<ApplicationContext>> context;
    auto started = platform::runOnThreadWithStack(kContextThreadStack, [&context] {
        context = buildApplicationContext(platform::processEnvironment());
    });
    if (!started) return kContextFailureExitCode;
    if (!context || !context->ok()) {
        std::cerr << (context ? context->error() : std::string("Contexte absent")) << '\n';
        return kContextFailureExitCode;
    }

    // Refers into the optional above, which stays alive until the window call returns.
    const auto& ready = context->value();
    // Browser and serve-only share this path, and its answer is already the process exit code.
    if (options.value().window != WindowKind::Embedded) {
        return runBrowserWindow(ready, registry, options.value());
    }
    if (auto ran = platform::runWebWindow(ready.window, ready.files, registry, probe); !ran) {
        std::cerr << kFatalStartMessage << '\n';
        return kContextFailureExitCode;
    }
    return 0;
}

}  // namespace orvane::app
