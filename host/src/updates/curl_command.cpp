#include "updates/curl_command.h"

#include "platform/path_text.h"

namespace orvane::updates {
namespace {

// Options shared by both transfers, after the program name:
// - "--disable" first, so that no curl configuration file of the account changes the transfer;
// - HTTPS only, for the request and for every redirection;
// - no URL globbing: "{" and "[" in an address are plain characters.
std::vector<std::string> commonStart() { return {std::string(curlProgram()), "--disable"}; }

void appendSafety(std::vector<std::string>& arguments) {
    for (const char* option :
         {"--location", "--proto", "=https", "--proto-redir", "=https", "--globoff"}) {
        arguments.emplace_back(option);
    }
}

}  // namespace

std::string_view curlProgram() {
#ifdef _WIN32
    return "curl.exe";
#else
    return "curl";
#endif
}

std::vector<std::string> manifestCurlArguments(std::string_view address,
                                               const std::vector<std::string>& extra_options) {
    auto arguments = commonStart();
    arguments.insert(arguments.end(), {"--silent", "--show-error"});
    appendSafety(arguments);
    arguments.insert(arguments.end(),
                     {"--max-time", "12", "--user-agent", std::string(kUserAgent), "-H",
                      "Accept: application/json", "-w", "\n%{url_effective}\n%{http_code}"});
    arguments.insert(arguments.end(), extra_options.begin(), extra_options.end());
    arguments.emplace_back(address);
    return arguments;
}

std::vector<std::string> downloadCurlArguments(const std::filesystem::path& file,
                                               std::string_view address,
                                               const std::vector<std::string>& extra_options) {
    auto arguments = commonStart();
    arguments.insert(arguments.end(), {"--fail", "--silent", "--show-error"});
    appendSafety(arguments);
    arguments.insert(arguments.end(),
                     {"--max-time", "180", "--user-agent", std::string(kUserAgent), "-w",
                      "%{url_effective}", "-o", platform::utf8FromPath(file)});
    arguments.insert(arguments.end(), extra_options.begin(), extra_options.end());
    arguments.emplace_back(address);
    return arguments;
}

}  // namespace orvane::updates
