/*
 * Saves content sent by the interface as a file below the documents folder. The names are cleaned
 * and the content decoded first, then the folder is created, the file written and, on request,
 * opened. Each step that fails ends the save with its own error text, except the opening.
 */
#include "files/save_file.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "files/base64.h"
#include "files/openable_document.h"
#include "files/sanitize_name.h"
#include "platform/file_handle.h"
#include "platform/path_text.h"
#include "platform/paths.h"

namespace orvane::files {
namespace {

std::string systemError(int code) { return std::generic_category().message(code); }

Status writeWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    platform::FileHandle file = platform::openFile(path, "wb");
    if (!file) return failure(systemError(errno));
    // Empty content skips the write and still leaves an empty file.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return failure(systemError(errno));
    }
    // Written bytes may still sit in the stream's buffer, so a full disk may show only here or at
    // the close.
    if (std::fflush(file.get()) != 0) return failure(systemError(errno));
    // Released so that the close happens once, here, where its result can be checked.
    std::FILE* raw = file.release();
    if (std::fclose(raw) != 0) return failure(systemError(errno));
    return success();
}

}  // namespace

Result<std::filesystem::path> saveLocalFile(const SaveFileRequest& request,
                                            const platform::EnvironmentLookup& environment,
                                            const Opener& open,
                                            const platform::KnownFolderLookup& known_folders) {
    const std::string folder_name = sanitizeName(request.app_folder, "ORVANE");
    const std::string file_name = sanitizeName(request.file_name, "document-orvane.pdf");

    // Decoded before the disk is touched: invalid Base64 creates no folder and replaces no file.
    auto bytes = decodeBase64(request.base64_content);
    if (!bytes) return failure(bytes.error());

    const auto folder = platform::documentsBaseFolder(environment, known_folders) / folder_name;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return failure("Création dossier impossible : " + error.message());

    const auto path = folder / file_name;
    if (auto written = writeWholeFile(path, bytes.value()); !written) {
        return failure("Écriture fichier impossible : " + written.error());
    }
    // The cleaned name is tested, since that is the name on disk; an empty `open` function is
    // skipped, as calling it would throw.
    if (request.open_after && open && isOpenableDocument(file_name)) {
        // The file is saved either way; a missing viewer is no failure of the save.
        (void)open(platform::utf8FromPath(path));
    }
    return path;
}

}  // namespace orvane::files
