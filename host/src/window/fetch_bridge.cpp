/*
 * Builds the page's bridge script by splicing the command path and the platform name into fixed
 * JavaScript. A call posts JSON and unwraps the answer: valeur on success, otherwise a thrown
 * string, not an Error object.
 */
#include "window/fetch_bridge.h"

namespace orvane::window {

std::string fetchBridgeScript(std::string_view platform_name) {
    // Both spliced values land inside double-quoted JavaScript strings without escaping, so they
    // must hold no quote, backslash or line break.
    return R"JS((() => {
  const invoke = (name, args) =>
    fetch(")JS" +
           std::string(kCommandPath) + R"JS(", {
      method: 'POST',
      credentials: 'same-origin',
      cache: 'no-store',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ name: String(name), args: args === undefined ? {} : args }),
    }).then(
      (response) =>
        response.ok
          ? response.json().then((answer) => {
              if (answer && answer.ok === true) return answer.valeur;
              throw answer && typeof answer.erreur === 'string' ? answer.erreur : 'Réponse invalide';
            })
          : response.text().then((text) => {
              throw text || 'Erreur ' + response.status;
            }),
      (error) => {
        throw 'Hôte injoignable : ' + (error instanceof Error ? error.message : String(error));
      },
    );
  Object.defineProperty(window, '__ORVANE_HOTE__', {
    value: Object.freeze({ invoke, plateforme: ")JS" +
           std::string(platform_name) + R"JS(" }),
    writable: false,
    configurable: false,
    enumerable: false,
  });
})();
)JS";
}

}  // namespace orvane::window
