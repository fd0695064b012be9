#pragma once

#include "commands/result.h"
#include "platform/web_window_module.h"

namespace orvane::platform {

// The GTK window holding the WebKitGTK web view, inside the window module: opens it as
// `WebWindow::run` describes and runs the GTK main loop until it closes.
Status runWebKitWindow(const WebWindowRequest& request);

}  // namespace orvane::platform
