/*
 * Fetches an update manifest through the transfer program and packs the outcome into one JSON
 * text. The address is checked before the run and again after any redirection, against a wider
 * list of prefixes. Past the first check, failures become answers with status 0, so the caller
 * reads them from the same fields as a success.
 */
#include "updates/manifest_fetch.h"

#include "lan/text.h"
#include "updates/curl_command.h"
#include "updates/curl_output.h"
#include "updates/update_addresses.h"
#include "updates/update_messages.h"

namespace orvane::updates {
namespace {

// Room after the body for the two lines the transfer program adds.
constexpr std::size_t kOutputTail = 8 * 1024;

nlohmann::json answer(std::uint16_t status, std::string body, std::string error) {
    const nlohmann::json fields = {
        {"status", status}, {"body", std::move(body)}, {"error", std::move(error)}};
    // The dumped text becomes a JSON string value, so the receiver parses it once more.
    return fields.dump();
}

}  // namespace

Result<nlohmann::json> fetchManifest(const UpdateContext& context, std::string_view address) {
    if (!isAllowedAddress(address, context.manifest_prefixes)) {
        return failure(std::string(kManifestRefused));
    }
    const auto arguments = manifestCurlArguments(address, context.extra_curl_options);
    // The limit is 1048576 + 8192 = 1056768 bytes, so a body of the largest size still leaves room
    // for the address and status lines.
    auto ran = context.run(arguments, kLargestManifest + kOutputTail);
    if (!ran) return answer(0, "", std::string(curlProgram()) + ": " + ran.error());
    const auto& run = ran.value();
    // Tested before parsing, because output cut short may have lost the two last lines.
    if (run.output_limit_reached) return answer(0, "", std::string(kManifestTooLarge));
    if (run.exit_code != 0) {
        // Invalid UTF-8 is replaced first, since dump throws on it.
        return answer(0, "",
                      std::string(lan::trimWhitespace(lan::toValidUtf8(run.standard_error))));
    }
    auto output = parseManifestOutput(run.standard_output);
    // The run's limit includes the tail, so a body of 1050000 bytes can get this far and is
    // refused here.
    if (output.body.size() > kLargestManifest) {
        return answer(0, "", std::string(kManifestTooLarge));
    }
    // A redirection may move between the update sites, never away from them.
    if (output.status != 0 && !isAllowedAddress(output.final_address, context.site_prefixes)) {
        return answer(0, "", std::string(kManifestRedirectRefused));
    }
    // The manifest transfer runs without "--fail", so a 404 arrives here with its status and body
    // and an empty error.
    return answer(output.status, std::move(output.body), "");
}

}  // namespace orvane::updates
