/*
 * Maps through a UTF-8 locale of its own, so the result does not depend on what setlocale chose
 * for the process.
 */
#include <locale.h>
#include <wctype.h>

#include "platform/unicode_case.h"

namespace orvane::platform {
namespace {

locale_t utf8Locale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

}  // namespace

char32_t lowerCaseCharacter(char32_t character) {
    const locale_t locale = utf8Locale();
    // Where the system lacks that locale, characters come back unchanged.
    if (locale == locale_t{}) return character;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(character), locale));
}

}  // namespace orvane::platform
