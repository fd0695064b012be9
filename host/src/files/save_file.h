#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "commands/result.h"
#include "platform/environment.h"
#include "platform/paths.h"

namespace orvane::files {

struct SaveFileRequest {
    std::string app_folder;      // dossierApp
    std::string file_name;       // nomFichier
    std::string base64_content;  // contenuBase64
    bool open_after = false;     // ouvrirApres
};

// Opens a saved file or an allowed link with the user's default program.
using Opener = std::function<Status(const std::string& target)>;

// Writes the decoded content to <documents base>/<clean app folder>/<clean file name>,
// replacing a file of that name, and opens it when asked and when it is a document (a failure
// to open is ignored).
// Answers the full path of the written file.
Result<std::filesystem::path> saveLocalFile(const SaveFileRequest& request,
                                            const platform::EnvironmentLookup& environment,
                                            const Opener& open,
                                            const platform::KnownFolderLookup& known_folders);

}  // namespace orvane::files
