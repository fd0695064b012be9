#pragma once

#include <string>
#include <vector>

#include "commands/registry.h"
#include "files/save_file.h"
#include "platform/environment.h"

namespace orvane::files {

struct FileCommandsContext {
    platform::EnvironmentLookup environment;
    Opener open;
    std::vector<std::string> link_prefixes;
};

// The context of the running program: process environment, xdg-open, built-in allow-list.
FileCommandsContext systemFileCommandsContext();

// Registers `enregistrer_fichier_local` and `ouvrir_url_externe`.
Status registerFileCommands(commands::Registry& registry, FileCommandsContext context);

}  // namespace orvane::files
