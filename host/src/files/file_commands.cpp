/*
 * Connects two interface commands, one saving a file and one opening a link, to the registry. Both
 * bodies share one immutable context that supplies the environment, the opener and the allowed
 * prefixes, so other lookups and openers can be passed in. Failures travel back as error results,
 * which the registry's caller receives.
 */
#include "files/file_commands.h"

#include <memory>
#include <utility>

#include "files/link_allow_list.h"
#include "platform/path_text.h"
#include "platform/process.h"

namespace orvane::files {

using commands::ArgumentType;
using commands::Execution;
using nlohmann::json;

FileCommandsContext systemFileCommandsContext() {
    return {platform::processEnvironment(), platform::openWithDefaultProgram,
            allowedLinkPrefixes()};
}

Status registerFileCommands(commands::Registry& registry, FileCommandsContext context) {
    // The bodies outlive this call inside the registry, so they own the context jointly instead of
    // referring to the parameter.
    auto shared = std::make_shared<const FileCommandsContext>(std::move(context));

    auto saved = registry.add({
        .name = "enregistrer_fichier_local",
        .arguments = {{"dossierApp", ArgumentType::Text},
                      {"nomFichier", ArgumentType::Text},
                      {"contenuBase64", ArgumentType::Text},
                      {"ouvrirApres", ArgumentType::Boolean}},
        .execution = Execution::Synchronous,
        .body = [shared](const json& args) -> Result<json> {
            // Indexing a const JSON object requires the key to exist; the required arguments
            // declared above guarantee that, and their types, before the body runs.
            const SaveFileRequest request{
                .app_folder = args["dossierApp"].get<std::string>(),
                .file_name = args["nomFichier"].get<std::string>(),
                .base64_content = args["contenuBase64"].get<std::string>(),
                .open_after = args["ouvrirApres"].get<bool>(),
            };
            auto path =
                saveLocalFile(request, shared->environment, shared->open, shared->known_folders);
            if (!path) return failure(path.error());
            return json(platform::utf8FromPath(path.value()));
        },
    });
    // A refused first command ends the registration here, so the second is not added.
    if (!saved) return saved;

    return registry.add({
        .name = "ouvrir_url_externe",
        .arguments = {{"url", ArgumentType::Text}},
        .execution = Execution::Synchronous,
        .body = [shared](const json& args) -> Result<json> {
            const auto link = args["url"].get<std::string>();
            // The check comes before the opener, so a refused link never reaches the default
            // program.
            if (!isAllowedLink(link, shared->link_prefixes)) {
                return failure(std::string(kLinkRefusedMessage));
            }
            if (auto opened = shared->open(link); !opened) {
                return failure("Ouverture externe impossible : " + opened.error());
            }
            return json(nullptr);
        },
    });
}

}  // namespace orvane::files
