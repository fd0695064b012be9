/*
 * Compares lowerCaseCharacter with a fixed table of code points, from ASCII letters to characters
 * above U+FFFF, so the same answers are expected whichever system runs it.
 */
#include "platform/unicode_case.h"

#include <gtest/gtest.h>

namespace orvane::platform {
namespace {

TEST(UnicodeCase, LowersLettersOfEveryScriptTheSameOnEverySystem) {
    const std::vector<std::pair<char32_t, char32_t>> cases = {
        {U'A', U'a'},
        {U'É', U'é'},
        {U'Ç', U'ç'},
        {U'Ñ', U'ñ'},
        {U'Œ', U'œ'},
        {U'Σ', U'σ'},
        {U'Ж', U'ж'},
        {U'é', U'é'},
        {U'1', U'1'},
        {U'€', U'€'},
        {U'\U00010400', U'\U00010428'},  // Deseret, above U+FFFF
        {U'\U0001F600', U'\U0001F600'},
    };
    for (const auto& [upper, lower] : cases) {
        // Compared as integers because C++20 deletes stream output of char32_t, and a failure then
        // prints the code point as a number.
        EXPECT_EQ(static_cast<std::uint32_t>(lowerCaseCharacter(upper)),
                  static_cast<std::uint32_t>(lower))
            << static_cast<std::uint32_t>(upper);
    }
}

}  // namespace
}  // namespace orvane::platform
