#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "commands/result.h"
#include "updates/update_context.h"

namespace orvane::updates {

struct DownloadRequest {
    std::string_view address;          // url
    std::string_view requested_name;   // nomFichier
    std::string_view expected_digest;  // sha256Attendu
};

// `telecharger_et_lancer_maj_exe`: downloads the installer into the updates folder, checks
// its size, header and SHA-256, hands it to the system and answers the JSON text
// {"ok", "path", "sha256", "message"}. Every failure is a French refusal; a file that failed
// or was not checked to the end is deleted.
Result<nlohmann::json> downloadAndLaunch(const UpdateContext& context,
                                         const DownloadRequest& request);

}  // namespace orvane::updates
