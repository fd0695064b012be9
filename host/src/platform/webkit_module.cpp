// The window module's one exported symbol (everything else in it is hidden).
#include "platform/webkit_window.h"

namespace {

constexpr orvane::platform::WebWindowModuleTable kTable{
    .version = orvane::platform::kWebWindowModuleVersion,
    .run = orvane::platform::runWebKitWindow,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const orvane::platform::WebWindowModuleTable*
orvane_fenetre_webkit() {
    return &kTable;
}
