/*
 * Tests how raw bytes become an HTTP request, from the smallest decoders up to the incremental
 * reader. The first tables cover percent escapes, Content-Length and bearer tokens, and the
 * parseHead tests then show these rules working together on a whole head. RequestReader works in
 * two stages: feed() takes bytes until the head is ready, then the caller picks readBody() with a
 * limit or skipBody(), and take() hands over the request. readRequest drives the same kind of
 * reading from a callback, whatever the size of the pieces.
 */
#include "lan/http_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvane::lan {
namespace {

struct DecodeCase {
    std::string text;
    std::string expected;
};

class PercentDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PercentDecode, DecodesEscapesAndPlus) {
    EXPECT_EQ(percentDecode(GetParam().text), GetParam().expected);
}

// A malformed escape stays as written: in "%%41" the first percent sign is not followed by two hex
// digits, so it is kept, and "%41" then gives "A". Bytes that are not valid UTF-8 after decoding,
// such as FF or a lone C3, become U+FFFD, written here as EF BF BD. Dot segments are decoded but
// not resolved.
INSTANTIATE_TEST_SUITE_P(Paths, PercentDecode,
                         ::testing::Values(DecodeCase{"/api%2Fwifi%2Finfo", "/api/wifi/info"},
                                           DecodeCase{"/a+b", "/a b"}, DecodeCase{"%41%62", "Ab"},
                                           DecodeCase{"%7e%7E", "~~"}, DecodeCase{"100%", "100%"},
                                           DecodeCase{"%4", "%4"}, DecodeCase{"%zz1", "%zz1"},
                                           DecodeCase{"%%41", "%A"},
                                           DecodeCase{"%C3%A9t%C3%A9", "été"},
                                           DecodeCase{"%FF", "\xEF\xBF\xBD"},
                                           DecodeCase{"a%C3", "a\xEF\xBF\xBD"},
                                           DecodeCase{"%2e%2e/x", "../x"}, DecodeCase{"", ""}));

struct LengthCase {
    std::string value;
    std::uint64_t expected;
};

class ContentLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ContentLength, ReadsDigitsOrZero) {
    EXPECT_EQ(parseContentLength(GetParam().value), GetParam().expected);
}

// One leading plus is accepted; a sign, blank or letter elsewhere makes the whole value 0. Larger
// numbers are capped at 4194304. The last two cases sit on the edge of 64 bits: the largest value
// still parses and is capped, while one more overflows and counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ContentLength,
    ::testing::Values(LengthCase{"0", 0}, LengthCase{"17", 17}, LengthCase{"+17", 17},
                      LengthCase{"007", 7}, LengthCase{"-1", 0}, LengthCase{"", 0},
                      LengthCase{"+", 0}, LengthCase{"++1", 0}, LengthCase{"1 2", 0},
                      LengthCase{"12a", 0}, LengthCase{"0x10", 0}, LengthCase{"4194304", 4194304},
                      LengthCase{"4194305", 4194304}, LengthCase{"10485760", 4194304},
                      LengthCase{"18446744073709551615", 4194304},
                      LengthCase{"18446744073709551616", 0}));

struct BearerCase {
    std::string value;
    std::optional<std::string> expected;
};

class Bearer : public ::testing::TestWithParam<BearerCase> {};

TEST_P(Bearer, AcceptsTwoSpellingsOnly) {
    EXPECT_EQ(bearerToken(GetParam().value), GetParam().expected);
}

// std::nullopt means the header holds no bearer token, and an empty string that the scheme was
// there with nothing after it. The blank after the scheme decides: "Bearer" gives std::nullopt,
// "Bearer " gives "".
INSTANTIATE_TEST_SUITE_P(
    Spellings, Bearer,
    ::testing::Values(BearerCase{"Bearer abc", "abc"}, BearerCase{"bearer abc", "abc"},
                      BearerCase{"Bearer   abc  ", "abc"}, BearerCase{"BEARER abc", std::nullopt},
                      BearerCase{"Basic dXNlcjpwYXNz", std::nullopt},
                      BearerCase{"Bearer", std::nullopt}, BearerCase{"Bearer ", ""},
                      BearerCase{"Bearer  ", ""}, BearerCase{"Bearerabc", std::nullopt}));

// The method is raised to capitals and the path decoded, but the query stays raw. Header names
// match in any case and with a blank before the colon, a line without a colon is skipped, and the
// later of two bearer headers wins.
TEST(ParseHead, ReadsRequestLineAndHeaders) {
    const auto request = parseHead(
        "get /api%2Fwifi%2Fsalt?identifiant=Jean+Paul%21 HTTP/1.1\r\n"
        "Host: x\r\n"
        "AUTHORIZATION :  Bearer first \r\n"
        "not a header line\r\n"
        "authorization: bearer second\r\n"
        "Content-Length: +12\r\n\r\n");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->path, "/api/wifi/salt");
    EXPECT_EQ(request->query, "identifiant=Jean+Paul%21");
    EXPECT_EQ(request->bearerToken, "second");
    EXPECT_EQ(request->contentLength, 12U);
}

TEST(ParseHead, OtherAuthorizationKeepsEarlierBearer) {
    const auto request =
        parseHead("GET / HTTP/1.1\r\nAuthorization: Bearer tok\r\nAuthorization: Basic x\r\n\r\n");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->bearerToken, "tok");
}

TEST(ParseHead, AcceptsBareLineFeeds) {
    const auto request = parseHead("POST /x HTTP/1.1\nContent-Length: 3\n\r\n\r\n");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->contentLength, 3U);
}

class BadRequestLine : public ::testing::TestWithParam<std::string> {};

TEST_P(BadRequestLine, IsRefused) { EXPECT_FALSE(parseHead(GetParam())); }

// A request line needs two words, and an empty line ahead of a good request is not skipped.
INSTANTIATE_TEST_SUITE_P(Lines, BadRequestLine,
                         ::testing::Values("\r\n\r\n", "GET\r\n\r\n", "   GET   \r\n\r\n",
                                           "\r\nGET / HTTP/1.1\r\n\r\n"));

// Blanks before the method are ignored, tabs separate words as spaces do, and the version may be
// missing. Only the first question mark splits path from query.
TEST(ParseHead, OnlyTwoWordsAreNeeded) {
    const auto request = parseHead("\tdelete\t/a?b=c?d\r\n\r\n");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "DELETE");
    EXPECT_EQ(request->path, "/a");
    EXPECT_EQ(request->query, "b=c?d");
}

TEST(ParseHead, ReplacesInvalidBytes) {
    // C3 opens a two-byte sequence, but "(" cannot continue it, so C3 alone is replaced and "("
    // survives.
    const auto request = parseHead("GET /\xC3(x HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path, "/\xEF\xBF\xBD(x");
}

// Feeds `data` to the reader in pieces of `piece` bytes, then finishes.
std::optional<HttpRequest> readInPieces(const std::string& data, std::size_t piece) {
    std::size_t offset = 0;
    // Returning 0 once the data is used up stands for the end of the input, as a closed connection
    // would.
    return readRequest([&](char* buffer, std::size_t capacity) -> std::size_t {
        const std::size_t count = std::min({piece, capacity, data.size() - offset});
        std::copy_n(data.data() + offset, count, buffer);
        offset += count;
        return count;
    });
}

TEST(ReadRequest, ReadsBodyUpToContentLengthWhateverThePieces) {
    const std::string data =
        "POST /api/wifi/mutate HTTP/1.1\r\nContent-Length: 5\r\n\r\nhelloEXTRA";
    // Pieces of one byte put a read boundary inside the blank line and the body; 4096 brings the
    // head, the body and the surplus in one read.
    for (std::size_t piece : {1U, 2U, 3U, 7U, 4096U}) {
        const auto request = readInPieces(data, piece);
        ASSERT_TRUE(request) << piece;
        EXPECT_EQ(request->body, "hello") << piece;
    }
}

TEST(ReadRequest, ShortBodyIsHandledWithWhatArrived) {
    const auto request = readInPieces("POST / HTTP/1.1\r\nContent-Length: 50\r\n\r\nabc", 4096);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body, "abc");
}

TEST(ReadRequest, NoContentLengthMeansNoBody) {
    const auto request = readInPieces("POST / HTTP/1.1\r\n\r\nabc", 4096);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body, "");
}

TEST(ReadRequest, HeadWithoutEndIsRefused) {
    EXPECT_FALSE(readInPieces("GET / HTTP/1.1\r\nHost: x\r\n", 4096));
    EXPECT_FALSE(readInPieces("", 4096));
}

// Builds a head of exactly `size` bytes, blank line included.
std::string headOfSize(std::size_t size) {
    const std::string line = "GET / HTTP/1.1\r\nX: ";
    // The 4 is the closing "\r\n\r\n". The opening text has 19 bytes, so a size of 100 gets 77
    // filler letters; a size below 23 would make the subtraction wrap around.
    return line + std::string(size - line.size() - 4, 'a') + "\r\n\r\n";
}

TEST(ReadRequest, HeadLimit) {
    // The buffer may grow past 65535 bytes by one read; a head not ended by then is refused.
    for (std::size_t piece : {1U, 4096U}) {
        // Sixteen reads of 4096 bytes make 65536, one past the 65535 named above, so both piece
        // sizes meet the limit at the same byte.
        EXPECT_TRUE(readInPieces(headOfSize(kHeadLimit + 1), piece)) << piece;
        EXPECT_FALSE(readInPieces(headOfSize(kHeadLimit + 2), piece)) << piece;
    }
    EXPECT_FALSE(readInPieces(std::string(10 * kHeadLimit, 'a'), 4096));
}

TEST(ReadRequest, BodyIsCappedAtFourMebibytes) {
    std::string data = "POST / HTTP/1.1\r\nContent-Length: 10485760\r\n\r\n";
    // More data than the limit is on offer, so it is the cap that ends the body and not the end of
    // the input.
    data += std::string(5 * 1024 * 1024, 'b');
    const auto request = readInPieces(data, 4096);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->contentLength, kBodyLimit);
    EXPECT_EQ(request->body.size(), kBodyLimit);
}

TEST(RequestReader, StopsAskingOnceComplete) {
    RequestReader reader;
    EXPECT_EQ(reader.feed("GET / HTTP/1.1\r\n"), RequestReader::Progress::NeedMore);
    EXPECT_EQ(reader.feed("\r\n"), RequestReader::Progress::HeadReady);
    // Without a Content-Length there is no body to wait for, so the request is complete at once
    // and later bytes are ignored.
    EXPECT_EQ(reader.readBody(kBodyLimit), RequestReader::Progress::Complete);
    EXPECT_EQ(reader.feed("more"), RequestReader::Progress::Complete);
    EXPECT_EQ(reader.take().path, "/");
}

TEST(RequestReader, TheHeadIsReadyBeforeAnyBodyIsKept) {
    RequestReader reader;
    EXPECT_EQ(reader.feed("POST /api/wifi/mutate HTTP/1.1\r\nAuthorization: Bearer t\r\n"
                          "Content-Length: 4194304\r\n\r\n{\"type\""),
              RequestReader::Progress::HeadReady);
    // Token and announced length can be read at this point, which lets a caller decide about the
    // body before storing it.
    EXPECT_EQ(reader.request().bearerToken, "t");
    EXPECT_EQ(reader.request().contentLength, kBodyLimit);
    EXPECT_TRUE(reader.bodyStarted());
    // Skipped, the body is dropped, what came with the head included.
    EXPECT_EQ(reader.skipBody(), RequestReader::Progress::Complete);
    EXPECT_EQ(reader.feed("more"), RequestReader::Progress::Complete);
    EXPECT_EQ(reader.take().body, "");
}

TEST(RequestReader, BodyIsCutToTheChosenLimit) {
    RequestReader reader;
    reader.feed("POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc");
    // Three of the six allowed bytes came with the head. The next five make eight, of which the
    // last two are dropped.
    EXPECT_EQ(reader.readBody(6), RequestReader::Progress::NeedMore);
    EXPECT_EQ(reader.feed("defgh"), RequestReader::Progress::Complete);
    EXPECT_EQ(reader.take().body, "abcdef");

    RequestReader early;
    early.feed("POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\nabcdefghij");
    // The whole body arrived with the head, so no further feed is needed.
    EXPECT_EQ(early.readBody(4), RequestReader::Progress::Complete);
    EXPECT_EQ(early.take().body, "abcd");

    // A body cut short by the client is handled with what came.
    RequestReader cut;
    cut.feed("POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\nab");
    cut.readBody(10);
    EXPECT_EQ(cut.finish(), RequestReader::Progress::Complete);
    EXPECT_EQ(cut.take().body, "ab");
}

}  // namespace
}  // namespace orvane::lan
