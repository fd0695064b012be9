/*
 * Reads, repairs and changes UTF-8 text without relying on the locale. decodeAt is the common
 * base: it judges one character at a position and says how far to advance, at least one byte, so
 * the loops built on it end. toValidUtf8 copies valid characters and replaces the rest,
 * toLowerCase repairs its input before it maps and encodes each character again, and
 * firstCharacters uses only the lengths.
 */
#include "lan/text.h"

#include <cstdint>

#include "platform/unicode_case.h"

namespace orvane::lan {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// One step of UTF-8 reading: a valid character and its length, or the length of the
// longest invalid prefix, which the caller replaces by one U+FFFD.
struct Decoded {
    bool valid;
    std::size_t length;
    char32_t codePoint;
};

// Needs at to be inside bytes. The value of codePoint counts only when valid is true.
Decoded decodeAt(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80U) return {true, 1, lead};
    std::size_t need = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t value = 0;
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2U && lead <= 0xDFU) {
        need = 1;
        value = lead & 0x1FU;
    } else if (lead >= 0xE0U && lead <= 0xEFU) {
        need = 2;
        value = lead & 0x0FU;
        // Only the second byte has narrower bounds: after E0 and F0 they shut out overlong forms,
        // after ED the surrogates, and after F4 values above U+10FFFF.
        if (lead == 0xE0U) low = 0xA0;
        if (lead == 0xEDU) high = 0x9F;
    } else if (lead >= 0xF0U && lead <= 0xF4U) {
        need = 3;
        value = lead & 0x07U;
        if (lead == 0xF0U) low = 0x90;
        if (lead == 0xF4U) high = 0x8F;
    } else {
        return {false, 1, 0};
    }
    std::size_t consumed = 1;
    for (std::size_t i = 0; i < need; ++i) {
        if (at + consumed >= bytes.size()) return {false, consumed, 0};
        const auto byte = static_cast<unsigned char>(bytes[at + consumed]);
        const unsigned char min = i == 0 ? low : 0x80;
        const unsigned char max = i == 0 ? high : 0xBF;
        // The offending byte is not counted, so it is read again as a lead: E2 41 gives one U+FFFD
        // and then "A".
        if (byte < min || byte > max) return {false, consumed, 0};
        // Each following byte adds six bits: E2 82 AC goes from 2 to 130 to 8364, which is U+20AC.
        value = (value << 6) | (byte & 0x3FU);
        ++consumed;
    }
    return {true, consumed, value};
}

// Expects a code point up to U+10FFFF; U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string toValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const Decoded d = decodeAt(bytes, at);
        if (d.valid) {
            out.append(bytes.substr(at, d.length));
        } else {
            out.append(kReplacement);
        }
        at += d.length;
    }
    return out;
}

std::string_view trimWhitespace(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string toLowerCase(std::string_view utf8) {
    // Once the text is repaired, each decode below is valid and its codePoint can be used.
    const std::string valid = toValidUtf8(utf8);
    std::string out;
    out.reserve(valid.size());
    std::size_t at = 0;
    while (at < valid.size()) {
        const Decoded d = decodeAt(valid, at);
        char32_t cp = d.codePoint;
        if (cp >= 'A' && cp <= 'Z') {
            cp += 'a' - 'A';
        } else if (cp >= 0x80) {
            cp = platform::lowerCaseCharacter(cp);
        }
        // Encoded anew rather than changed in place, since the other case may take a different
        // number of bytes.
        appendUtf8(out, cp);
        at += d.length;
    }
    return out;
}

std::string toUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Bytes of multi-byte characters are all 0x80 or above, so they pass unchanged.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
    }
    return out;
}

// The cut falls after a whole character: one character of "é1" is two bytes. A shorter text is
// returned whole.
std::string firstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < count && at < utf8.size(); ++n) {
        at += decodeAt(utf8, at).length;
    }
    return std::string(utf8.substr(0, at));
}

}  // namespace orvane::lan
