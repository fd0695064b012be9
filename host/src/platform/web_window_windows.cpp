#include "platform/web_window.h"

namespace orvane::platform {

// Windows shows the interface in an application window of Microsoft Edge, served on the
// loopback address (app/browser_window.h): there is no embedded web view here, and the
// launch options never ask for one.
Status runWebWindow(const WebWindowSettings&, const FileLookup&, const commands::Registry&,
                    const WindowProbe*) {
    return failure("Fenêtre intégrée indisponible sous Windows");
}

}  // namespace orvane::platform
