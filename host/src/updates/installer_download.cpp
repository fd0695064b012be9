/*
 * Carries an installer from a requested address to the system's hand-over, stopping at the first
 * check that fails. The address and expected digest are checked before the disk or network is
 * touched; then come the transfer, the address reached, the header and the digest. A guard object
 * owns the file meanwhile and deletes it on every early return until the digest has matched.
 */
#include "updates/installer_download.h"

#include <system_error>

#include "lan/text.h"
#include "platform/path_text.h"
#include "updates/curl_command.h"
#include "updates/installer_checks.h"
#include "updates/installer_file.h"
#include "updates/update_addresses.h"
#include "updates/update_messages.h"

namespace orvane::updates {
namespace {

// The transfer program prints only the address it finally reached.
constexpr std::size_t kOutputLimit = 16 * 1024;

Error refusal(std::string_view text, std::string_view detail = {}) {
    return failure(std::string(text) + std::string(detail));
}

}  // namespace

Result<nlohmann::json> downloadAndLaunch(const UpdateContext& context,
                                         const DownloadRequest& request) {
    if (!isAllowedAddress(request.address, context.site_prefixes)) {
        return refusal(kDownloadRefused);
    }
    const auto expected = normalizedExpectedDigest(request.expected_digest);
    if (!expected) return refusal(kExpectedDigestInvalid);

    const auto folder = updatesFolder(context.environment);
    std::error_code error;
    // A folder that already exists is not an error, so later downloads pass here too.
    std::filesystem::create_directories(folder, error);
    if (error) return refusal(kFolderUnreachable, error.message());

    // The guard exists before the transfer starts, so a partly written file is removed as well.
    PendingInstaller installer(folder /
                               installerFileName(request.requested_name, context.installers));
    const auto arguments =
        downloadCurlArguments(installer.path(), request.address, context.extra_curl_options);
    auto ran = context.run(arguments, kOutputLimit);
    if (!ran) return refusal(kCurlUnavailable, ran.error());
    // The transfer runs with "--fail", so an HTTP error such as 404 also ends here instead of
    // leaving an error page as the installer.
    if (ran.value().exit_code != 0) return refusal(kDownloadInterrupted);
    // An allowed address can redirect elsewhere, so the address finally reached is held to the
    // same prefixes before the file is read.
    const auto reached = lan::trimWhitespace(ran.value().standard_output);
    if (!isAllowedAddress(reached, context.site_prefixes)) return refusal(kRedirectRefused);

    auto facts = readInstallerFacts(installer.path());
    if (!facts) return refusal(kReadFailed, facts.error());
    if (!looksLikeInstaller(facts.value().head, facts.value().size, context.installers.header)) {
        return refusal(kInstallerInvalid);
    }
    // Both sides are 64 characters in lower case by now, as the exact comparison needs.
    if (!sameDigest(facts.value().sha256, *expected)) return refusal(kDigestRefused);

    // Verified: the file stays, whether the system takes it or not.
    installer.keep();
    if (auto launched = context.launch(installer.path()); !launched) {
        return refusal(kLaunchFailed, launched.error());
    }
    const nlohmann::json fields = {
        {"ok", true},
        {"path", platform::utf8FromPath(installer.path())},
        {"sha256", facts.value().sha256},
        {"message", std::string(context.installers.success_message)},
    };
    // The answer is a JSON string holding the serialized object, not the object itself, so the
    // receiver has to parse it.
    return nlohmann::json(fields.dump());
}

}  // namespace orvane::updates
