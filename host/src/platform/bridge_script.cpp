/*
 * Builds the JavaScript that gives a page its frozen, non-replaceable bridge object, by joining
 * raw text around two names.
 */
#include "platform/bridge_script.h"

namespace orvane::platform {

std::string bridgeScript(std::string_view handler_name, std::string_view platform_name) {
    const std::string handler(handler_name);
    const std::string platform(platform_name);
    // Both names go unescaped into quoted JavaScript strings, so they must hold no quote,
    // backslash or line break. An empty reply resolves to null, and undefined `args` are sent as
    // {}.
    return R"JS((() => {
  const handler = window.webkit.messageHandlers[")JS" +
           handler + R"JS("];
  const invoke = (name, args) =>
    handler
      .postMessage(JSON.stringify({ name: String(name), args: args === undefined ? {} : args }))
      .then(
        (text) => (text === undefined || text === null || text === '' ? null : JSON.parse(text)),
        (error) => {
          throw error instanceof Error ? error.message : String(error);
        },
      );
  Object.defineProperty(window, '__ORVANE_HOTE__', {
    value: Object.freeze({ invoke, plateforme: ")JS" +
           platform + R"JS(" }),
    writable: false,
    configurable: false,
    enumerable: false,
  });
})();
)JS";
}

}  // namespace orvane::platform
