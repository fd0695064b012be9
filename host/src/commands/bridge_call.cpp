/*
 * Carries a page's call from text to the registry and its answer back to text. A malformed call is
 * answered directly and never reaches the registry.
 */
#include "commands/bridge_call.h"

#include <utility>

namespace orvane::commands {

Result<BridgeCall> parseBridgeCall(std::string_view text) {
    // With exceptions turned off, bad JSON gives a discarded value. `contains` must come before
    // `[]`, which requires an existing key on a constant object.
    const auto call = nlohmann::json::parse(text, nullptr, false);
    if (call.is_discarded() || !call.is_object() || !call.contains("name") ||
        !call["name"].is_string()) {
        return failure("Appel invalide");
    }
    // `args` may be of any JSON type here; checking it is left to the registry.
    return BridgeCall{call["name"].get<std::string>(),
                      call.contains("args") ? call["args"] : nlohmann::json::object()};
}

std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void dispatchBridgeCall(const Registry& registry, std::string_view text, TextReply reply) {
    auto call = parseBridgeCall(text);
    if (!call) {
        reply(failure(call.error()));
        return;
    }
    registry.dispatch(call.value().name, call.value().args,
                      [reply = std::move(reply)](Result<nlohmann::json> result) {
                          if (result) {
                              reply(jsonText(result.value()));
                          } else {
                              reply(failure(result.error()));
                          }
                      });
}

}  // namespace orvane::commands
