/*
 * Starts from the platform's defaults and lets each recognised argument overwrite one field. The
 * first bad argument ends the reading with an error, and a repeated option replaces the earlier
 * one.
 */
#include "app/launch_options.h"

#include <string_view>

#include "app/configuration.h"

namespace orvane::app {
namespace {

#ifdef _WIN32
constexpr WindowKind kDefaultWindow = WindowKind::Browser;
constexpr bool kEmbeddedAvailable = false;
#else
constexpr WindowKind kDefaultWindow = WindowKind::EmbeddedElseBrowser;
constexpr bool kEmbeddedAvailable = true;
#endif

// Five digits at most keep the sum at 99999 or less, so it cannot overflow before the range check:
// "65536" fails there, "123456" fails on length, "00080" gives 80.
std::optional<std::uint16_t> portNumber(std::string_view text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

Result<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& arguments) {
    LaunchOptions options{kDefaultWindow, kConfiguration.loopback_port, std::nullopt};
    for (const std::string& argument : arguments) {
        const std::string_view text(argument);
        if (text.starts_with("--fenetre=")) {
            // The offsets are the prefix lengths: 10 here, 7 for "--port=", 13 for
            // "--navigateur=".
            const auto value = text.substr(10);
            if (value == "navigateur") {
                options.window = WindowKind::Browser;
            } else if (value == "aucune") {
                options.window = WindowKind::ServeOnly;
            } else if (value == "integree" && kEmbeddedAvailable) {
                // On Windows this value falls through to the refusal, whose text then leaves it
                // out.
                options.window = WindowKind::Embedded;
            } else {
                return failure("Fenêtre inconnue\u00A0: " + std::string(value) + " (navigateur" +
                               (kEmbeddedAvailable ? ", integree" : "") + " ou aucune)");
            }
        } else if (text.starts_with("--port=")) {
            const auto port = portNumber(text.substr(7));
            if (!port) return failure("Port invalide\u00A0: " + std::string(text.substr(7)));
            options.port = *port;
        } else if (text.starts_with("--navigateur=") && text.size() > 13) {
            // An empty value is refused as an unknown option, so `browser` never holds an empty
            // text.
            options.browser = std::string(text.substr(13));
        } else {
            return failure("Option inconnue\u00A0: " + argument);
        }
    }
    return options;
}

}  // namespace orvane::app
