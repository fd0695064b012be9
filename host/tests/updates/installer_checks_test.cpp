/*
 * Table-driven checks of the pure functions that judge an update installer: its file name, its
 * first bytes and size, and its SHA-256 text. Nothing here touches the disk or the network; each
 * call depends on its arguments alone, so the tests share no state and run in any order. The name
 * and header functions take a platform choice, which is why Windows and Debian rules are tested
 * side by side in one build.
 */
#include "updates/installer_checks.h"

#include <gtest/gtest.h>

namespace orvane::updates {
namespace {

TEST(InstallerChecks, InstallerNamesOnWindows) {
    // The extension is compared without regard to case, so "Setup.EXE" stays as it is, while
    // "x.deb" gains ".exe". A refused character becomes one underscore: "C:\" gives "C__", and the
    // accented letter gives one underscore although UTF-8 stores it in several bytes. "../../x" is
    // not patched up this way but replaced whole by the default name.
    const std::pair<const char*, const char*> cases[] = {
        {"Setup.EXE", "Setup.EXE"},
        {"setup", "setup.exe"},
        {"../../x", "orvane-update-setup.exe"},
        {"", "orvane-update-setup.exe"},
        {"ORVANE_sanctora_v2.2.0.exe", "ORVANE_sanctora_v2.2.0.exe"},
        {"mise à jour.exe", "mise _ jour.exe"},
        {"C:\\Windows\\evil.exe", "C__Windows_evil.exe"},
        {"x.exe.", "x.exe"},
        {"x.deb", "x.deb.exe"},
    };
    for (const auto& [requested, expected] : cases) {
        EXPECT_EQ(installerFileName(requested, kWindowsInstallers), expected) << requested;
    }
}

TEST(InstallerChecks, InstallerNamesOnLinux) {
    const std::pair<const char*, const char*> cases[] = {
        {"orvane-sanctora_2.2.0_amd64.deb", "orvane-sanctora_2.2.0_amd64.deb"},
        {"Paquet.DEB", "Paquet.DEB"},
        {"setup", "setup.deb"},
        {"setup.exe", "setup.exe.deb"},
        {"/etc/passwd", "_etc_passwd.deb"},
        {"../../x", "orvane-update-setup.deb"},
        {"...", "orvane-update-setup.deb"},
    };
    for (const auto& [requested, expected] : cases) {
        EXPECT_EQ(installerFileName(requested, kLinuxInstallers), expected) << requested;
    }
}

TEST(InstallerChecks, WindowsHeaderAndMinimumSize) {
    // The size is passed separately from the leading bytes, so a three-byte sample can stand for a
    // 1024-byte file.
    EXPECT_TRUE(looksLikeInstaller("MZ\x90", 1024, InstallerHeader::WindowsExecutable));
    EXPECT_FALSE(looksLikeInstaller("MZ\x90", 1023, InstallerHeader::WindowsExecutable));
    EXPECT_FALSE(looksLikeInstaller("ZM\x90", 4096, InstallerHeader::WindowsExecutable));
    EXPECT_FALSE(looksLikeInstaller("mz\x90", 4096, InstallerHeader::WindowsExecutable));
    EXPECT_FALSE(looksLikeInstaller("M", 4096, InstallerHeader::WindowsExecutable));
    EXPECT_FALSE(
        looksLikeInstaller("!<arch>\ndebian-binary   ", 4096, InstallerHeader::WindowsExecutable));
}

TEST(InstallerChecks, DebianHeaderAndMinimumSize) {
    // The 8-byte ar magic, newline included, is followed by the first member's name, padded with
    // spaces to 16 bytes. Both parts are needed.
    const std::string deb =
        "!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n";
    EXPECT_TRUE(looksLikeInstaller(deb, 1024, InstallerHeader::DebianPackage));
    EXPECT_FALSE(looksLikeInstaller(deb, 1023, InstallerHeader::DebianPackage));
    // An ar archive that is not a Debian package, and the magic line alone.
    EXPECT_FALSE(
        looksLikeInstaller("!<arch>\nlibfoo.o/       ", 4096, InstallerHeader::DebianPackage));
    EXPECT_FALSE(looksLikeInstaller("!<arch>\n", 4096, InstallerHeader::DebianPackage));
    EXPECT_FALSE(looksLikeInstaller("!<arch>debian-binary", 4096, InstallerHeader::DebianPackage));
    EXPECT_FALSE(looksLikeInstaller("MZ", 4096, InstallerHeader::DebianPackage));
}

TEST(InstallerChecks, ExpectedDigestIsTrimmedAndLowerCasedToExactly64Characters) {
    const std::string lower(64, 'a');
    EXPECT_EQ(normalizedExpectedDigest(lower), lower);
    // Trimming comes before the length test: these 69 characters lose three in front and two
    // behind, leaving 64.
    EXPECT_EQ(normalizedExpectedDigest("  \t" + std::string(64, 'A') + "\n "), lower);
    EXPECT_EQ(normalizedExpectedDigest(std::string(63, 'a')), std::nullopt);
    EXPECT_EQ(normalizedExpectedDigest(std::string(65, 'a')), std::nullopt);
    EXPECT_EQ(normalizedExpectedDigest(""), std::nullopt);
    // Not hexadecimal: kept, it simply never matches a computed digest.
    EXPECT_EQ(normalizedExpectedDigest(std::string(64, 'z')), std::string(64, 'z'));
}

TEST(InstallerChecks, DigestsCompareOverEveryCharacter) {
    const std::string digest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    EXPECT_TRUE(sameDigest(digest, digest));
    // First, middle and last positions catch a comparison that stops early or skips an end.
    for (const std::size_t position : {0UL, 31UL, 63UL}) {
        std::string changed = digest;
        // The replacement is chosen to differ from the character already there.
        changed[position] = changed[position] == '0' ? '1' : '0';
        EXPECT_FALSE(sameDigest(digest, changed)) << position;
    }
    // A matching prefix is not enough; the lengths must agree too.
    EXPECT_FALSE(sameDigest(digest, digest.substr(0, 63)));
    EXPECT_FALSE(sameDigest(digest, ""));
}

}  // namespace
}  // namespace orvane::updates
