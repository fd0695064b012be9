#pragma once

namespace orvane::platform {

// The lower-case form of one Unicode character by the system's simple case mapping (a
// character without one is answered unchanged): "É" → "é", "Σ" → "σ".
char32_t lowerCaseCharacter(char32_t character);

}  // namespace orvane::platform
