/*
 * Checks the base64 decoder against texts it must accept, with their bytes, and texts it must
 * refuse. It is lenient about whitespace, missing padding and whatever follows the first pad, but
 * strict about other characters before it.
 */
#include "files/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::files {
namespace {

struct DecodeCase {
    std::string text;
    std::string bytes;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DecodeBase64 : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeBase64, Decodes) {
    auto decoded = decodeBase64(GetParam().text);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(std::string(decoded.value().begin(), decoded.value().end()), GetParam().bytes);
}

// Bits that do not fill a byte are dropped: "SGVsbA" has 6 characters, so 36 bits, which give 4
// bytes and leave 4 bits, while "S" has only 6 bits and gives nothing. The last case states its
// length because its text starts with a zero byte.
INSTANTIATE_TEST_SUITE_P(Texts, DecodeBase64,
                         ::testing::Values(DecodeCase{"SGVsbG8=", "Hello"},
                                           DecodeCase{"SGVs\nbG8=", "Hello"},
                                           DecodeCase{" S G V s\r\n\tb G 8 \f= ", "Hello"},
                                           DecodeCase{"SGVsbG8=garbage", "Hello"},
                                           DecodeCase{"SGVsbG8=*** not base64 ***", "Hello"},
                                           DecodeCase{"SGVsbG8", "Hello"},
                                           DecodeCase{"SGVsbA", "Hell"}, DecodeCase{"S", ""},
                                           DecodeCase{"", ""}, DecodeCase{"=", ""},
                                           DecodeCase{"//79/A==", "\xFF\xFE\xFD\xFC"},
                                           DecodeCase{"AAEC", std::string("\x00\x01\x02", 3)}));

// The vertical tab is refused although other whitespace is skipped, and so are "-" and "_" from
// the URL variant of the alphabet.
TEST(DecodeBase64Rejects, CharactersOutsideTheAlphabetBeforeTheFirstPad) {
    for (const char* text : {"SGV*bG8=", "SGVsbG8-", "SGVs_G8=", "SGVs\vbG8=", "SGVsbG8\xC3\xA9"}) {
        auto decoded = decodeBase64(text);
        ASSERT_FALSE(decoded.ok()) << text;
        EXPECT_EQ(decoded.error(), "Caractère base64 invalide");
    }
}

}  // namespace
}  // namespace orvane::files
