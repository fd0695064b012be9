#pragma once

#include <string>
#include <vector>

#include "commands/registry.h"
#include "files/save_file.h"
#include "platform/environment.h"
#include "platform/paths.h"

namespace orvane::files {

struct FileCommandsContext {
    platform::EnvironmentLookup environment;
    Opener open;
    std::vector<std::string> link_prefixes;
    platform::KnownFolderLookup known_folders = platform::systemKnownFolders();
};

// The context of the running program: process environment, the system's opener of files
// and links, built-in allow-list, the system's known folders.
FileCommandsContext systemFileCommandsContext();

// Registers `enregistrer_fichier_local` and `ouvrir_url_externe`.
Status registerFileCommands(commands::Registry& registry, FileCommandsContext context);

}  // namespace orvane::files
