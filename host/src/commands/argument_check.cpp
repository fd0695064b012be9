/*
 * Filters a call's JSON arguments through the command's specs, copying each accepted value into a
 * new object. The specs drive the loop, so a key that no spec declares is dropped without an
 * error. They are checked in their given order, and the first failure ends the check.
 */
#include "commands/argument_check.h"

#include <cstdint>
#include <limits>

namespace orvane::commands {
namespace {

bool hasType(const nlohmann::json& value, ArgumentType type) {
    switch (type) {
        case ArgumentType::Text:
            return value.is_string();
        case ArgumentType::Boolean:
            return value.is_boolean();
        case ArgumentType::UnsignedInteger16:
            // The JSON library keeps unsigned and signed integers as separate kinds, so each needs
            // its own range test: 70000 is refused here and -1 below. A floating-point number such
            // as 8080.0 is neither kind and is refused.
            if (value.is_number_unsigned()) {
                return value.get<std::uint64_t>() <= std::numeric_limits<std::uint16_t>::max();
            }
            if (value.is_number_integer()) {
                const auto number = value.get<std::int64_t>();
                return number >= 0 && number <= std::numeric_limits<std::uint16_t>::max();
            }
            return false;
    }
    return false;
}

}  // namespace

Result<nlohmann::json> checkArguments(const std::vector<ArgumentSpec>& specs,
                                      const nlohmann::json& arguments) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* source = &arguments;
    // A null counts as an empty object, so a command without required arguments can be called with
    // nothing.
    if (arguments.is_null()) {
        source = &empty;
    } else if (!arguments.is_object()) {
        return failure("Arguments invalides : un objet est attendu");
    }

    auto checked = nlohmann::json::object();
    for (const auto& spec : specs) {
        const auto found = source->find(spec.key);
        const bool absent = found == source->end() || found->is_null();
        if (absent) {
            if (spec.presence == Presence::Optional) continue;
            return failure(missingArgumentMessage(spec.key));
        }
        if (!hasType(*found, spec.type))
            return failure(invalidArgumentMessage(spec.key, spec.type));
        checked[spec.key] = *found;
    }
    return checked;
}

}  // namespace orvane::commands
