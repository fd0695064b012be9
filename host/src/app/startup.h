#pragma once

#include "commands/result.h"
#include "platform/environment.h"
#include "platform/web_window.h"

namespace orvane::app {

// What the window needs, checked before it opens.
struct ApplicationContext {
    platform::WebWindowSettings window;
    platform::FileLookup files;
};

Result<ApplicationContext> buildApplicationContext(const platform::EnvironmentLookup& environment);

// The whole program: creates the LAN server's state, registers the commands, builds the
// context on an 8 MiB thread, opens the window and serves it until it closes. Answers the process
// exit code. A probe is only given by test programs.
int runDesktopApplication(const platform::WindowProbe* probe = nullptr);

}  // namespace orvane::app
