#include "platform/web_window.h"

namespace orvane::platform {

// Windows shows the interface in an application window of Microsoft Edge, served on the
// loopback address (app/browser_window.h): there is no embedded web view here, and the
// launch options never ask for one.
struct WebWindow::Module {};

WebWindow::WebWindow(std::unique_ptr<Module> module) : module_(std::move(module)) {}
WebWindow::~WebWindow() = default;
WebWindow::WebWindow(WebWindow&& other) noexcept = default;
WebWindow& WebWindow::operator=(WebWindow&& other) noexcept = default;

Result<WebWindow> WebWindow::load(const std::filesystem::path&) {
    return failure("pas de fenêtre intégrée sous Windows");
}

Status WebWindow::run(const WebWindowSettings&, const FileLookup&, const BridgeHandler&,
                      const WindowProbe*) const {
    return failure("Fenêtre intégrée indisponible sous Windows");
}

}  // namespace orvane::platform
