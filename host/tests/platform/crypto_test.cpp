/*
 * Checks the hashing, random and text helpers against fixed answers, mostly through tables of
 * cases walked by one loop. SHA-256 is tested in one call and in pieces, and both ways must agree
 * with published digests. The random text can only be tested by its properties: length, alphabet,
 * no repeat, every digit present. Inputs are std::string so that a zero byte inside them counts as
 * data.
 */
#include "platform/crypto.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orvane::platform {
namespace {

// The input needs an explicit length for texts such as "a\0b": built from a plain literal, it
// would stop after "a".
struct DigestCase {
    std::string input;
    const char* digest;
};

TEST(Sha256, KnownDigests) {
    const std::vector<DigestCase> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string("a\0b", 3),
         "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
    };
    // A failure prints the size and not the input, which may hold a zero byte.
    for (const auto& c : cases) EXPECT_EQ(sha256Hex(c.input), c.digest) << c.input.size();
}

TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
    // One million "a", given in pieces of uneven sizes.
    Sha256 hash;
    // 999 is not a multiple of the 64-byte block of SHA-256 (15 blocks and 39 bytes), so the
    // pieces keep straddling block borders and exercise the carried remainder.
    const std::string piece(999, 'a');
    std::size_t given = 0;
    while (given + piece.size() <= 1000000) {
        hash.update({reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()});
        given += piece.size();
    }
    // The loop stops after 1001 pieces, 999999 bytes, which leaves a single "a" here.
    const std::string rest(1000000 - given, 'a');
    hash.update({reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size()});
    EXPECT_EQ(hash.finishHex(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(RandomHex, LowerCaseHexOfTheAskedLengthAndNeverTwiceTheSame) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        // The argument counts bytes, and each byte gives two digits: 16 becomes 32.
        const auto text = randomHex(16);
        ASSERT_EQ(text.size(), 32u);
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
        seen.insert(text);
    }
    // The set drops duplicates, so 200 entries mean 200 different draws. With 128 random bits
    // each, a repeat by chance is out of the question in practice.
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(randomHex(0), "");
    // Every hexadecimal digit turns up in a long draw: the bytes are not stuck.
    const auto long_draw = randomHex(4096);
    // 4096 bytes give 8192 digits, so a sound generator practically never misses one of the
    // sixteen.
    for (const char digit : std::string("0123456789abcdef")) {
        EXPECT_NE(long_draw.find(digit), std::string::npos) << digit;
    }
}

TEST(ConstantTimeEquals, ComparesWholeSecrets) {
    struct Case {
        std::string a;
        std::string b;
        bool equal;
    };
    // The differences sit in the last byte, in the first and in the length, with the longer text
    // on either side. The pair with a zero byte differs only after it, so a comparison that stops
    // there would wrongly call the two equal.
    const std::vector<Case> cases = {
        {"", "", true},
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"abc", "xbc", false},
        {"abc", "ab", false},
        {"ab", "abc", false},
        {"", "a", false},
        {std::string("a\0b", 3), std::string("a\0c", 3), false},
        {std::string(64, 'f'), std::string(64, 'f'), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(constantTimeEquals(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

TEST(HexLower, WritesEveryByte) {
    // 0x00 and 0x0f show that the leading zero is kept, 0xa5 that the high half comes first.
    const std::vector<std::uint8_t> bytes = {0x00, 0x0f, 0xa5, 0xff};
    EXPECT_EQ(hexLower(bytes), "000fa5ff");
}

}  // namespace
}  // namespace orvane::platform
