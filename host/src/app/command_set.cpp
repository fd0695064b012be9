#include "app/command_set.h"

#include "files/file_commands.h"

namespace orvane::app {

Status registerApplicationCommands(commands::Registry& registry) {
    return files::registerFileCommands(registry, files::systemFileCommandsContext());
}

}  // namespace orvane::app
