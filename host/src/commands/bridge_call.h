#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "commands/registry.h"
#include "commands/result.h"

namespace orvane::commands {

// One call of the page's bridge, as the page sends it: {"name": <text>, "args": <value>}.
struct BridgeCall {
    std::string name;
    nlohmann::json args;  // an empty object when the page sent none
};

// Reads the text of one call; anything else is refused as "Appel invalide".
Result<BridgeCall> parseBridgeCall(std::string_view text);

// A JSON value as the text handed back to the page (invalid UTF-8 replaced, never thrown).
std::string jsonText(const nlohmann::json& value);

// Receives the answer of one call given as text: the command's result as JSON text, or its
// French error.
using TextReply = std::function<void(Result<std::string>)>;

// Reads the call, dispatches it to `registry` and answers once, as `Registry::dispatch` does
// (on a worker thread for an asynchronous command).
void dispatchBridgeCall(const Registry& registry, std::string_view text, TextReply reply);

}  // namespace orvane::commands
