#pragma once

#include <cstdint>

#include "commands/result.h"
#include "platform/web_window.h"

// What the program and its window module agree on. Both are built together from these
// headers; the version guards against a module left over from another build. Raise it
// whenever this file or the types of web_window.h that cross it change.
namespace orvane::platform {

inline constexpr std::uint32_t kWebWindowModuleVersion = 1;

// The module's file, beside the program.
inline constexpr const char* kWebWindowModuleFile = "orvane-fenetre-webkit.so";
// Its one exported symbol: a function `const WebWindowModuleTable* ()`.
inline constexpr const char* kWebWindowModuleEntry = "orvane_fenetre_webkit";

// What one run of the window is given; everything it points to outlives the run.
struct WebWindowRequest {
    const WebWindowSettings* settings;
    const FileLookup* files;
    const BridgeHandler* bridge;
    const WindowProbe* probe;  // null outside test programs
};

struct WebWindowModuleTable {
    std::uint32_t version;  // kWebWindowModuleVersion of the module's build
    Status (*run)(const WebWindowRequest& request);
};

// The type of the exported symbol, declared `extern "C"` in the module.
using WebWindowModuleEntry = const WebWindowModuleTable* (*)();

}  // namespace orvane::platform
