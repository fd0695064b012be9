#include "platform/web_window_load_error.h"

namespace orvane::platform {

std::string moduleAbsentReason(std::string_view file) {
    return "fichier " + std::string(file) + " absent à côté du programme";
}

std::string moduleLoadFailureReason(std::string_view loader_text) {
    // The loader writes "<library>: cannot open shared object file: No such file or
    // directory", the library being the module itself or one it needs, named as asked.
    constexpr std::string_view kMissing =
        ": cannot open shared object file: No such file or directory";
    const auto missing = loader_text.find(kMissing);
    if (missing != std::string_view::npos && missing > 0) {
        auto library = loader_text.substr(0, missing);
        if (const auto colon = library.rfind(": "); colon != std::string_view::npos) {
            library = library.substr(colon + 2);
        }
        if (const auto slash = library.rfind('/'); slash != std::string_view::npos) {
            library = library.substr(slash + 1);
        }
        if (!library.empty()) return "bibliothèque absente\u00A0: " + std::string(library);
    }
    if (loader_text.empty()) return "module illisible";
    return "module illisible\u00A0: " + std::string(loader_text);
}

std::string moduleVersionReason(std::uint32_t found, std::uint32_t expected) {
    return "module d'une autre version (" + std::to_string(found) + " au lieu de " +
           std::to_string(expected) + ")";
}

}  // namespace orvane::platform
