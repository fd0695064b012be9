/*
 * Connects the two update commands to the registry by wrapping each operation in a handler that
 * reads its arguments from JSON. Both handlers share one constant context, which lives as long as
 * either of them does.
 */
#include "updates/update_commands.h"

#include <memory>

#include "updates/installer_download.h"
#include "updates/manifest_fetch.h"

namespace orvane::updates {

using commands::ArgumentType;
using commands::Execution;
using nlohmann::json;

Status registerUpdateCommands(commands::Registry& registry, UpdateContext context) {
    // The handlers run after this function has returned, so they hold the context by shared
    // pointer rather than by reference.
    auto shared = std::make_shared<const UpdateContext>(std::move(context));

    auto added = registry.add({
        .name = "verifier_manifeste_maj_http",
        .arguments = {{"url", ArgumentType::Text}},
        .execution = Execution::Asynchronous,
        .body = [shared](const json& args) -> Result<json> {
            // The key must match the name declared above, because reading a missing key from a
            // constant JSON object is undefined. The reference avoids a copy and stays valid while
            // args lives.
            return fetchManifest(*shared, args["url"].get_ref<const std::string&>());
        },
    });
    // A failed first registration is returned at once and the second command is not attempted.
    if (!added) return added;

    return registry.add({
        .name = "telecharger_et_lancer_maj_exe",
        .arguments = {{"url", ArgumentType::Text},
                      {"nomFichier", ArgumentType::Text},
                      {"sha256Attendu", ArgumentType::Text}},
        .execution = Execution::Asynchronous,
        .body = [shared](const json& args) -> Result<json> {
            // The request holds views into args, so it must not be kept beyond this call.
            return downloadAndLaunch(
                *shared, {.address = args["url"].get_ref<const std::string&>(),
                          .requested_name = args["nomFichier"].get_ref<const std::string&>(),
                          .expected_digest = args["sha256Attendu"].get_ref<const std::string&>()});
        },
    });
}

}  // namespace orvane::updates
