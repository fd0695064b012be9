#include <windows.h>

#include "platform/unicode_case.h"

namespace orvane::platform {

// The invariant locale's mapping, on the character's UTF-16 form (a surrogate pair above
// U+FFFF); a mapping that would change the length is not taken.
char32_t lowerCaseCharacter(char32_t character) {
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return character;
    wchar_t units[2];
    int length = 1;
    if (character >= 0x10000) {
        const char32_t offset = character - 0x10000;
        units[0] = static_cast<wchar_t>(0xD800 + (offset >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
        length = 2;
    } else {
        units[0] = static_cast<wchar_t>(character);
    }
    wchar_t lower[4] = {};
    const int written = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, units, length, lower,
                                      4, nullptr, nullptr, 0);
    if (written != length) return character;
    if (length == 1) return static_cast<char32_t>(lower[0]);
    if (lower[0] < 0xD800 || lower[0] > 0xDBFF || lower[1] < 0xDC00 || lower[1] > 0xDFFF) {
        return character;
    }
    return 0x10000 + ((static_cast<char32_t>(lower[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(lower[1]) - 0xDC00);
}

}  // namespace orvane::platform
