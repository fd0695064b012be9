/*
 * Reads fields from JSON values whose shape is not guaranteed. Each helper checks that the value
 * is an object, that the key exists and that its type fits, and reports a mismatch through its
 * return value instead of throwing.
 */
#include "lan/shared_state.h"

namespace orvane::lan {

std::optional<std::uint64_t> unsignedValue(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (found->is_number_unsigned()) return found->get<std::uint64_t>();
    // Covers non-negative integers stored as signed. Negative numbers and fractions such as 5.0
    // give no value.
    if (found->is_number_integer() && found->get<std::int64_t>() >= 0) {
        return static_cast<std::uint64_t>(found->get<std::int64_t>());
    }
    return std::nullopt;
}

bool isTrue(const Json& object, const char* key) {
    if (!object.is_object()) return false;
    const auto found = object.find(key);
    // The number 1 or the text "true" does not count as true.
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

std::string textValue(const Json& object, const char* key, const std::string& fallback) {
    if (!object.is_object()) return fallback;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return fallback;
    return found->get<std::string>();
}

bool isText(const Json& object, const char* key) {
    if (!object.is_object()) return false;
    const auto found = object.find(key);
    return found != object.end() && found->is_string();
}

}  // namespace orvane::lan
