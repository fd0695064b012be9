/*
 * Tests how curl's printed output is taken apart: parseHttpStatus on the status text alone, then
 * parseManifestOutput on body, final address and status together. A body can contain line feeds,
 * so the split counts from the end.
 */
#include "updates/curl_output.h"

#include <gtest/gtest.h>

namespace orvane::updates {
namespace {

// 0 is the answer for text that is not a number or does not fit 16 bits: 65535 is kept, 65536
// gives 0.
TEST(CurlOutput, StatusTexts) {
    const std::pair<const char*, std::uint16_t> cases[] = {
        {"200", 200}, {" 200\r\n", 200}, {"+200", 200}, {"0", 0},      {"65535", 65535},
        {"65536", 0}, {"70000", 0},      {"-1", 0},     {"", 0},       {"+", 0},
        {"2OO", 0},   {"20 0", 0},       {"000", 0},    {"0404", 404}, {"123456", 0},
    };
    for (const auto& [text, status] : cases) EXPECT_EQ(parseHttpStatus(text), status) << text;
}

// Blanks and line feeds around the body are dropped, those inside it stay.
TEST(CurlOutput, BodyAddressAndStatusAreSplitFromTheEnd) {
    const auto parsed = parseManifestOutput(
        "  {\"ok\":true,\n\"notes\":\"a\nb\"}\n\nhttps://www.orvane.app/wp-json/x?y=1\n200");
    EXPECT_EQ(parsed.status, 200);
    EXPECT_EQ(parsed.body, "{\"ok\":true,\n\"notes\":\"a\nb\"}");
    EXPECT_EQ(parsed.final_address, "https://www.orvane.app/wp-json/x?y=1");
}

TEST(CurlOutput, EmptyBodyKeepsItsStatus) {
    const auto parsed = parseManifestOutput("\nhttps://www.orvane.app/m\n204");
    EXPECT_EQ(parsed.status, 204);
    EXPECT_EQ(parsed.body, "");
    EXPECT_EQ(parsed.final_address, "https://www.orvane.app/m");
}

TEST(CurlOutput, OutputWithoutLineFeedIsAllBodyWithStatusZero) {
    const auto parsed = parseManifestOutput("  {\"ok\":false}  ");
    EXPECT_EQ(parsed.status, 0);
    EXPECT_EQ(parsed.body, "{\"ok\":false}");
    EXPECT_EQ(parsed.final_address, "");
}

// The text after the only line feed is taken as the status, not as the address.
TEST(CurlOutput, OneLineFeedGivesBodyAndStatusButNoAddress) {
    const auto parsed = parseManifestOutput("{\"ok\":true}\n200");
    EXPECT_EQ(parsed.status, 200);
    EXPECT_EQ(parsed.body, "{\"ok\":true}");
    EXPECT_EQ(parsed.final_address, "");
}

// The byte FF cannot occur in UTF-8 and becomes U+FFFD, while the valid two-byte é stays.
TEST(CurlOutput, InvalidUtf8IsReplaced) {
    const auto parsed = parseManifestOutput("caf\xC3\xA9 \xFF\nhttps://www.orvane.app/\n200");
    EXPECT_EQ(parsed.body, "caf\xC3\xA9 \xEF\xBF\xBD");
}

}  // namespace
}  // namespace orvane::updates
