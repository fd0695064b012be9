/*
 * Feeds raw file names to sanitizeName and compares the whole result, either a rewritten name or
 * the caller's fallback. One table drives the parameterised test with a fixed fallback, and a
 * separate test varies the fallback.
 */
#include "files/sanitize_name.h"

#include <gtest/gtest.h>

namespace orvane::files {
namespace {

struct NameCase {
    const char* text;
    const char* expected;
};

// GoogleTest finds this by argument lookup and uses it to show the parameter; without it a failure
// would print the struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SanitizeName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SanitizeName, GivesOneSafeComponent) {
    EXPECT_EQ(sanitizeName(GetParam().text, "document-orvane.pdf"), GetParam().expected);
}

// Leading dots go before the search for "..", so "..rapport" gives "rapport" while "a..b.pdf"
// falls back. A multibyte character gives one underscore, a stray byte one each.
INSTANTIATE_TEST_SUITE_P(
    Names, SanitizeName,
    ::testing::Values(NameCase{"rapport 2026_v-1.pdf", "rapport 2026_v-1.pdf"},
                      NameCase{"Reçu n°12.pdf", "Re_u n_12.pdf"},
                      NameCase{"..\\..\\x.pdf", "document-orvane.pdf"},
                      NameCase{"../../etc/passwd", "document-orvane.pdf"},
                      NameCase{"a..b.pdf", "document-orvane.pdf"},
                      NameCase{"  .rapport.pdf.  ", "rapport.pdf"},
                      NameCase{"..rapport", "rapport"}, NameCase{".", "document-orvane.pdf"},
                      NameCase{"...", "document-orvane.pdf"}, NameCase{"", "document-orvane.pdf"},
                      NameCase{"   ", "document-orvane.pdf"},
                      NameCase{"C:/dossier/x.pdf", "C__dossier_x.pdf"},
                      NameCase{"\tnote\n", "_note_"}, NameCase{"\xF0\x9F\x98\x80 joie", "_ joie"},
                      NameCase{"\xE2\x82\xAC\xE2\x82\xAC", "__"}, NameCase{"\x80\x80", "__"},
                      NameCase{"\xC3", "_"}));

TEST(SanitizeNameFallback, IsReturnedUnchanged) {
    EXPECT_EQ(sanitizeName("  ", "ORVANE"), "ORVANE");
    EXPECT_EQ(sanitizeName("ORVANE Sanctora", "ORVANE"), "ORVANE Sanctora");
}

}  // namespace
}  // namespace orvane::files
