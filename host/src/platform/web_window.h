#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/result.h"

namespace orvane::platform {

// A file the window serves from the application's own origin.
struct ServedFile {
    std::string_view content_type;
    std::span<const std::uint8_t> bytes;
};
using FileLookup = std::function<std::optional<ServedFile>(std::string_view path)>;

struct WebWindowSettings {
    std::string label;
    std::string title;
    int width = 0;
    int height = 0;
    int min_width = 0;
    int min_height = 0;
    std::string scheme;      // "orvane"
    std::string origin;      // "orvane://app"
    std::string entry_path;  // "/index.html"
    std::string content_security_policy;
    std::filesystem::path data_folder;  // website data kept between runs
    bool developer_tools = false;
};

// Lets a test program look into the running page: called once the entry page has loaded,
// with a function that runs a function body in the page, waits for the promise it returns
// and hands back its result as text (or the error), and a function that closes the window.
struct WindowProbe {
    using Evaluate = std::function<void(const std::string& script,
                                        std::function<void(Result<std::string>)> done)>;
    std::function<void(Evaluate evaluate, std::function<void()> close)> on_loaded;
};

// Where the page's bridge calls go: the text the page sent ({"name", "args"}) and a reply
// that takes, exactly once and from any thread, the result as JSON text or the French error.
using BridgeHandler =
    std::function<void(std::string_view call_text, std::function<void(Result<std::string>)> reply)>;

// The desktop web view (GTK 3 + WebKitGTK 4.1), kept in a module of its own beside the
// program and loaded at run time: the program itself needs neither library, and opens in a
// browser instead when they are missing. Windows has no such module.
class WebWindow {
  public:
    // Loads the module from `folder`. Fails, saying why in French, when its file is absent,
    // when a library it needs is missing, or when it was built for another version of this
    // program.
    static Result<WebWindow> load(const std::filesystem::path& folder);

    // Opens the window, serves `files` under the application's origin, injects the bridge
    // `window.__ORVANE_HOTE__` whose calls go to `bridge`, and runs until the window closes.
    // Fails when the window system cannot be reached or the window cannot be created.
    Status run(const WebWindowSettings& settings, const FileLookup& files,
               const BridgeHandler& bridge, const WindowProbe* probe = nullptr) const;

    ~WebWindow();
    WebWindow(WebWindow&& other) noexcept;
    WebWindow& operator=(WebWindow&& other) noexcept;

  private:
    struct Module;
    explicit WebWindow(std::unique_ptr<Module> module);
    std::unique_ptr<Module> module_;
};

}  // namespace orvane::platform
