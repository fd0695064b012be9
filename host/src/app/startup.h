#pragma once

#include <string>
#include <vector>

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

// The line written on the standard error stream when the desktop web view's module cannot be
// loaded (`reason`, from `WebWindow::load`) and the program opens in the browser instead.
std::string browserFallbackMessage(const std::string& reason);
// The fatal message when the desktop web view was asked for (--fenetre=integree) and its
// module cannot be loaded.
std::string embeddedWindowUnavailableMessage(const std::string& reason);

// The whole program: reads its arguments (launch_options.h), creates the LAN server's state,
// registers the commands, builds the context on an 8 MiB thread, opens the window (the
// desktop web view, or the window in a browser, also when the web view's module cannot be
// loaded and no window was asked for) and serves it until it closes. Answers the
// process exit code. A probe is only given by test programs (desktop web view).
int runDesktopApplication(const std::vector<std::string>& arguments,
                          const platform::WindowProbe* probe = nullptr);

}  // namespace orvane::app
