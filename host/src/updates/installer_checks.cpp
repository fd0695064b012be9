/*
 * Decides how a downloaded installer is named and whether its size, first bytes and digest are
 * acceptable. These are pure functions over text and numbers: reading the file and acting on the
 * answer are left to the caller. An expected digest has to be normalized before it is compared,
 * since the comparison itself is exact.
 */
#include "updates/installer_checks.h"

#include "files/sanitize_name.h"
#include "lan/text.h"

namespace orvane::updates {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    const auto tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (lowerAscii(tail[i]) != lowerAscii(suffix[i])) return false;
    }
    return true;
}

}  // namespace

std::string installerFileName(std::string_view requested, const InstallerPlatform& platform) {
    const std::string extension = "." + std::string(platform.extension);
    std::string name = files::sanitizeName(requested, "orvane-update-setup" + extension);
    // For the extension "exe", "setup.EXE" stays as it is, "setup" becomes "setup.exe" and
    // "setup.deb" becomes "setup.deb.exe".
    if (!endsWithIgnoringCase(name, extension)) name += extension;
    return name;
}

bool looksLikeInstaller(std::string_view head, std::uint64_t size, InstallerHeader header) {
    // The size is that of the whole file, not of the head: 1023 bytes are refused, 1024 go on to
    // the header test.
    if (size < kMinimumInstallerSize) return false;
    switch (header) {
        case InstallerHeader::WindowsExecutable:
            return head.starts_with("MZ");
        case InstallerHeader::DebianPackage:
            // An ar archive whose first member header begins with the name "debian-binary".
            return head.starts_with("!<arch>\ndebian-binary");
    }
    return false;
}

std::optional<std::string> normalizedExpectedDigest(std::string_view expected) {
    const auto trimmed = lan::trimWhitespace(expected);
    // Only the length is tested here; a character that is not hexadecimal passes and then matches
    // no computed digest.
    if (trimmed.size() != 64) return std::nullopt;
    std::string digest;
    digest.reserve(trimmed.size());
    for (const char c : trimmed) digest.push_back(lowerAscii(c));
    return digest;
}

bool sameDigest(std::string_view computed, std::string_view expected) {
    if (computed.size() != expected.size()) return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < computed.size(); ++i) {
        // Differing bits pile up and are never cleared, so one unequal pair is enough: 'a' against
        // 'A' leaves 0x20, which is why letter case is settled beforehand.
        difference |=
            static_cast<unsigned char>(computed[i]) ^ static_cast<unsigned char>(expected[i]);
    }
    return difference == 0;
}

}  // namespace orvane::updates
