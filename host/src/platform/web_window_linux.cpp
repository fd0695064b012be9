/*
 * Loads the window module with the dynamic loader, finds its one entry function and accepts the
 * table it returns only if the version matches. A loaded WebWindow keeps the library handle and
 * the table together, and run forwards through that table.
 */
#include <dlfcn.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/web_window.h"
#include "platform/web_window_load_error.h"
#include "platform/web_window_module.h"

namespace orvane::platform {
namespace {

struct LibraryClose {
    void operator()(void* handle) const { dlclose(handle); }
};
using LibraryHandle = std::unique_ptr<void, LibraryClose>;

// Reading dlerror also clears it, so this is called once, right after the loader call that failed.
std::string lastLoadError() {
    const char* text = dlerror();
    return text != nullptr ? text : "";
}

}  // namespace

struct WebWindow::Module {
    LibraryHandle library;
    const WebWindowModuleTable* table;
};

// These members are defined here because destroying or moving the unique_ptr needs the complete
// Module type, which the header only declares.
WebWindow::WebWindow(std::unique_ptr<Module> module) : module_(std::move(module)) {}
WebWindow::~WebWindow() = default;
WebWindow::WebWindow(WebWindow&& other) noexcept = default;
WebWindow& WebWindow::operator=(WebWindow&& other) noexcept = default;

Result<WebWindow> WebWindow::load(const std::filesystem::path& folder) {
    const auto file = folder / kWebWindowModuleFile;
    std::error_code error;
    // An empty folder is refused first: joined with the file name, it would mean the current
    // directory.
    if (folder.empty() || !std::filesystem::is_regular_file(file, error)) {
        return failure(moduleAbsentReason(kWebWindowModuleFile));
    }
    // GTK and GLib register types that must never be unloaded: the module stays mapped
    // until the process ends, whatever the handle does.
    LibraryHandle library(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!library) return failure(moduleLoadFailureReason(lastLoadError()));
    auto* entry =
        reinterpret_cast<WebWindowModuleEntry>(dlsym(library.get(), kWebWindowModuleEntry));
    if (entry == nullptr) return failure(moduleLoadFailureReason(lastLoadError()));
    const WebWindowModuleTable* table = entry();
    // The version is compared before `run` is read, since another build may lay the table out
    // differently. A null table is reported as version 0.
    if (table == nullptr || table->version != kWebWindowModuleVersion || table->run == nullptr) {
        return failure(
            moduleVersionReason(table != nullptr ? table->version : 0, kWebWindowModuleVersion));
    }
    return WebWindow(std::make_unique<Module>(Module{std::move(library), table}));
}

Status WebWindow::run(const WebWindowSettings& settings, const FileLookup& files,
                      const BridgeHandler& bridge, const WindowProbe* probe) const {
    // The request only borrows the caller's objects, which must stay alive until the window
    // closes.
    return module_->table->run(WebWindowRequest{&settings, &files, &bridge, probe});
}

}  // namespace orvane::platform
