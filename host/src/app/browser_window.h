#pragma once

#include "app/launch_options.h"
#include "app/startup.h"
#include "commands/registry.h"

namespace orvane::app {

// The window in a browser: serves the interface on the loopback address, then either opens
// it in an application window of the system's browser and runs until that browser ends, or
// (serve-only) prints the launch address and serves until the process is ended. A second
// start brings the running window forward instead. Answers the process exit code; fatal
// failures (the port held by another program, no browser) are told in French.
int runBrowserWindow(const ApplicationContext& context, const commands::Registry& registry,
                     const LaunchOptions& options);

}  // namespace orvane::app
