// A window module left over from another build: its table carries another version.
#include "platform/web_window_module.h"

namespace {

orvane::Status neverRun(const orvane::platform::WebWindowRequest&) {
    return orvane::failure("ne doit pas s'ouvrir");
}

constexpr orvane::platform::WebWindowModuleTable kTable{
    .version = orvane::platform::kWebWindowModuleVersion + 1,
    .run = neverRun,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const orvane::platform::WebWindowModuleTable*
orvane_fenetre_webkit() {
    return &kTable;
}
