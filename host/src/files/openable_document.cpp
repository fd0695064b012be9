/*
 * Judges a file name by the text after its last dot, lowercased and compared with a fixed list.
 */
#include "files/openable_document.h"

#include <array>
#include <cctype>
#include <string>

namespace orvane::files {

bool isOpenableDocument(std::string_view file_name) {
    static constexpr std::array<std::string_view, 10> kExtensions = {
        "pdf", "csv", "json", "txt", "html", "htm", "png", "jpg", "jpeg", "webp"};
    // The last dot decides: "report.pdf.exe" gives "exe" and is refused, as is a name without a
    // dot or ending in one.
    const auto dot = file_name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string extension;
    for (const char c : file_name.substr(dot + 1)) {
        extension.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (const auto known : kExtensions) {
        if (extension == known) return true;
    }
    return false;
}

}  // namespace orvane::files
